// The DXF document a drawing that was not read from DXF is written into.
#pragma once

#include <cstdint>
#include <memory>

#include "common/files/dxf/dxf_content.h"

namespace cad::dxf {

// The tables, blocks, layouts and dictionaries of an empty R2013 drawing.
const Content& blankContent();

// The same with every handle at `firstHandle` or above, for a drawing whose own
// entities take the handles below.
std::shared_ptr<const Content> blankContentFrom(std::uint64_t firstHandle);

}  // namespace cad::dxf
