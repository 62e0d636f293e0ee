// The one smooth curve through a row of points, sampled into straight segments.
#pragma once

#include <vector>

#include "common/geometry/figures.h"

namespace cad {

// Points along the curve through `points`, starting and ending at the first and last
// point and passing through every given point; consecutive points are joined by
// straight segments fine enough for drawing and intersecting.
std::vector<Point> splineThrough(const std::vector<Point>& points);

// The same curve as cubic Bezier pieces joined end to end: the first point, then
// three control points per span (the third being the span's end point). For fewer
// than three distinct points, the straight segment (or the one point) alone.
std::vector<Point> splineBezierPoints(const std::vector<Point>& points);

}  // namespace cad
