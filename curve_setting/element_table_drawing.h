// Drawing the element table of a clothoid curve where the user points.
#pragma once

#include "curve_setting/element_table.h"
#include "curve_setting/torvane_run.h"

namespace torvane {

// Asks where the table goes (the curve centre when the user declines) and draws its
// grid in cyan and its texts in yellow on the paper scale of the current layer.
void DrawElementTable(TorvaneRun& run, const TableValues& values, cad::Point centre);

}  // namespace torvane
