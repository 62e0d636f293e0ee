// An SVG picture of a whole drawing, to look at the result of a run.
#pragma once

#include <ostream>
#include <string>

#include "common/drawing/drawing.h"

namespace cad {

// A standalone SVG: black background, y axis up, every entity in its pen colour,
// each entity one <g class="<kind>" data-handle="<n>"> (groups hold their members').
void writeSvg(const Drawing& drawing, std::ostream& out);
std::string svgOf(const Drawing& drawing);

}  // namespace cad
