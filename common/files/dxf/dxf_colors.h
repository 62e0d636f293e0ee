// Colours of DXF files: the 256 indexed colours (ACI) and true colours as RGB.
#pragma once

#include <cstdint>
#include <optional>

#include "common/drawing/entity.h"

namespace cad::dxf {

// The colour of an index 1..255; indexes outside that range give white.
Color colorOfIndex(int index);
// The index whose colour is nearest (exact where one matches), from 1 to 255.
int nearestIndex(const Color& color);
// The value of code 420: 0xRRGGBB.
std::int32_t trueColorValue(const Color& color);
Color colorOfTrueValue(std::int64_t value);

}  // namespace cad::dxf
