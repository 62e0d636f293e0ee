// What an entity covers in the drawing plane: distance for touch picks, bounds for
// window selection, the curve it stands for in intersections, and turning it.
#pragma once

#include <optional>

#include "common/drawing/drawing.h"
#include "common/geometry/intersections.h"

namespace cad {

struct Bounds {
  Point min, max;
};

// Shortest distance from `p` to what the entity draws (a group: any member's;
// 0 inside a text's box). Infinity for an empty group.
double distanceTo(const Drawing& drawing, Handle handle, Point p);

// The box around what the entity draws; none for an empty group.
std::optional<Bounds> boundsOf(const Drawing& drawing, Handle handle);

// The curve of a line, circle, arc or polyline; none for any other kind. A polyline's
// curve views its points in the entity, or a spline's in `spline`: both must outlive it.
std::optional<Curve> curveOf(const Entity& entity, std::vector<Point>& spline);

// Turns the entity (a group: every member) counterclockwise about `centre`.
void rotateEntity(Drawing& drawing, Handle handle, Point centre, double degrees);

}  // namespace cad
