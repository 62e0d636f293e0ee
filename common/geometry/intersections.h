// Points where two curves meet: line segments, circles, arcs and polyline paths.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "common/geometry/figures.h"

namespace cad {

// A chain of straight segments through its points (a polyline by its polylinePath),
// seen where they are kept: the points must outlive the path.
struct PolylinePath {
  std::span<const Point> points;
};

// A segment (Line), a full circle, an arc (counterclockwise from start to end;
// start >= end passes 0°), or a path of segments.
using Curve = std::variant<Line, Circle, Arc, PolylinePath>;

// Every point where `first` and `second` meet, ordered along `first` (from its
// start; a circle from 0°). Touching ends count; parallel segments, segments
// overlapping along a stretch, and concentric circles give no point; a point
// found twice (at a shared path vertex) is given once.
std::vector<Point> intersections(const Curve& first, const Curve& second);

// Whether the arc's sweep holds the direction `degrees` (within a tiny tolerance).
bool arcSweepHolds(const Arc& arc, double degrees);

}  // namespace cad
