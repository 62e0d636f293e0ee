// Points along a B-spline (rational when it has weights), as splines of other CAD
// programs are defined: a degree, control points and a knot vector.
#pragma once

#include <optional>
#include <vector>

#include "common/geometry/figures.h"

namespace cad {

// `samplesPerSpan` points on each non-empty knot span, from the curve's start to its
// end inclusive. Empty `weights` means all 1. nullopt when the definition does not
// fit together (knot count not controls + degree + 1, weights not one per control
// point, knots decreasing, a weight not positive).
std::optional<std::vector<Point>> sampleBSpline(int degree, const std::vector<Point>& controls,
                                                const std::vector<double>& knots,
                                                const std::vector<double>& weights,
                                                int samplesPerSpan);

}  // namespace cad
