// Cutting the tangent lines back to where the curve leaves them, and the guard that
// keeps a tangent length longer than a line from turning that line around.
#pragma once

#include <optional>
#include <string>

#include "common/host/document.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// The refusal when `length` (measured from the IP) is longer than line 1 (from its
// start) or line 2 (to its end), naming the lines, the length ("TL", "D") and what
// to change; nothing when both lines are long enough.
std::optional<std::string> TangentTooLong(const TangentGeometry& g, double length,
                                          const std::string& lengthName,
                                          const std::string& whatToChange);

// Line 1 runs from its start to `at` from now on (its new position is kept).
void CutLine1(cad::Document& doc, TangentGeometry& g, cad::Point at);

// Line 2 runs from `at` to its end from now on.
void CutLine2(cad::Document& doc, TangentGeometry& g, cad::Point at);

}  // namespace torvane
