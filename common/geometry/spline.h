// The one smooth curve through a polyline's points (kind 2): used alike for
// pictures, intersections, hit tests and lengths.
#pragma once

#include <vector>

#include "common/drawing/entity.h"

namespace cad {

// Points along the curve through `points`, starting and ending at the first and last
// point and passing through every given point; consecutive points are joined by
// straight segments fine enough for drawing and intersecting.
std::vector<Point> splineThrough(const std::vector<Point>& points);

// The straight segments a polyline stands for: its points for a plain polyline,
// the spline's points for kind 2.
std::vector<Point> polylinePath(const Polyline& polyline);

}  // namespace cad
