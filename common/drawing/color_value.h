// A colour as one 0xRRGGBB number, as DXF's true colours, the SFC writer's colour table
// and the window's sketches keep it.
#pragma once

#include <cstdint>

#include "common/drawing/entity.h"

namespace cad {

constexpr std::uint32_t rgbValue(Color color) {
  return (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) | color.blue;
}

// Bits above the low 24 are not looked at.
constexpr Color colorOfRgb(std::uint64_t value) {
  return colorOf(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                 static_cast<int>(value & 0xFF));
}

}  // namespace cad
