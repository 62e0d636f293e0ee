// The picked elements of a saved drawing as they are drawn, read from the drawing's
// own entities (not through the tool's reading): how far a point lies from a line, an
// arc within its sweep, or the curve a clothoid group's polyline stands for.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/geometry/rotation.h"
#include "tests/stations/support/clothoid_check.h"

namespace sokuten::testing {

// Distance from p to the arc: to its circle where p's direction from the centre lies
// within the sweep, else to the nearer end point.
inline double DistanceToArc(cad::Point p, const cad::Arc& arc) {
  const double sweep = cad::wrapDegrees(arc.endAngle - arc.startAngle);
  const double at = cad::wrapDegrees(cad::directionDegrees(arc.centre, p) - arc.startAngle);
  if (at <= sweep) {
    return std::fabs(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) - arc.radius);
  }
  const cad::Point a = cad::pointOnCircle(arc.centre, arc.radius, arc.startAngle);
  const cad::Point b = cad::pointOnCircle(arc.centre, arc.radius, arc.endAngle);
  return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
}

// The drawn curve of a clothoid group: the path through its first member's polyline.
inline std::vector<cad::Point> ClothoidPath(const cad::Drawing& d, cad::Handle group) {
  const auto& g = std::get<cad::Group>(d.at(group).shape);
  return cad::polylinePath(std::get<cad::Polyline>(d.at(g.members.front()).shape));
}

// The vertices of a clothoid group's polyline: the first is the clothoid's origin.
inline const std::vector<cad::Point>& ClothoidVertices(const cad::Drawing& d, cad::Handle group) {
  const auto& g = std::get<cad::Group>(d.at(group).shape);
  return std::get<cad::Polyline>(d.at(g.members.front()).shape).points;
}

// Distance from p to the drawn element `handle`: a line, an arc or a clothoid group.
inline double DistanceToElement(const cad::Drawing& d, cad::Handle handle, cad::Point p) {
  const cad::Shape& shape = d.at(handle).shape;
  if (const auto* line = std::get_if<cad::Line>(&shape)) return DistanceToPath(p, {line->p1, line->p2});
  if (const auto* arc = std::get_if<cad::Arc>(&shape)) return DistanceToArc(p, *arc);
  return DistanceToPath(p, ClothoidPath(d, handle));
}

// Distance from p to the nearest of the drawn elements.
inline double DistanceToAlignment(const cad::Drawing& d, const std::vector<cad::Handle>& elements,
                                  cad::Point p) {
  double best = std::numeric_limits<double>::infinity();
  for (cad::Handle handle : elements) best = std::min(best, DistanceToElement(d, handle, p));
  return best;
}

}  // namespace sokuten::testing
