/*
 * Maps a shape to its getkind code and to the name files use for its kind, and turns a polyline
 * into the straight segments it stands for, running the points of a kind 2 polyline through
 * splineThrough.
 */
#include "common/drawing/entity.h"

#include "common/geometry/spline.h"

namespace cad {

// Each variant alternative returns its own KindCode, each kind a distinct power of two, so no two
// kinds share a code.
std::int16_t kindCode(const Shape& shape) {
  return std::visit(Overloaded{
                        [](const Line&) { return std::int16_t{kKindLine}; },
                        [](const Circle&) { return std::int16_t{kKindCircle}; },
                        [](const Arc&) { return std::int16_t{kKindArc}; },
                        [](const Polyline&) { return std::int16_t{kKindPolyline}; },
                        [](const FixedText&) { return std::int16_t{kKindFixedText}; },
                        [](const ScalableText&) { return std::int16_t{kKindScalableText}; },
                        [](const LinearDimension&) { return std::int16_t{kKindLinearDimension}; },
                        [](const ArcDimension&) { return std::int16_t{kKindArcDimension}; },
                        [](const Arrow&) { return std::int16_t{kKindArrow}; },
                        [](const MarkSymbol&) { return std::int16_t{kKindMark}; },
                        [](const Group&) { return std::int16_t{kKindGroup}; },
                    },
                    shape);
}

const char* kindName(const Shape& shape) {
  // The names stand in the order of Shape's alternatives because index() picks them; a new kind
  // must go into both at the same place.
  static const char* const names[] = {"line",           "circle",          "arc",
                                      "polyline",       "fixedText",       "scalableText",
                                      "linearDimension", "arcDimension",   "arrow",
                                      "mark",           "group"};
  return names[shape.index()];
}

std::vector<Point> polylinePath(const Polyline& polyline) {
  return polyline.kind == 2 ? splineThrough(polyline.points) : polyline.points;
}

// The returned span points into either the polyline's own points or `spline`, so it holds only
// while that one lives and stays unchanged.
std::span<const Point> polylinePathView(const Polyline& polyline, std::vector<Point>& spline) {
  if (polyline.kind != 2) return polyline.points;
  spline = splineThrough(polyline.points);
  return spline;
}

}  // namespace cad
