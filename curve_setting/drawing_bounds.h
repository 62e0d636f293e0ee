// The guard that keeps a curve within the drawing's bounds: between tangents that
// almost double back, the curve's centre and tangent points lie far beyond them.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "common/geometry/figures.h"

namespace torvane {

// The refusal when one of `points` lies beyond ±1e12 drawing units, saying what to
// make smaller; nothing when all lie within.
std::optional<std::string> BeyondDrawing(std::initializer_list<cad::Point> points,
                                         const std::string& whatToChange);

}  // namespace torvane
