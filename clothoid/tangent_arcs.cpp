#include "clothoid/tangent_arcs.h"

#include "common/geometry/polar.h"

namespace quellin {

namespace {

// The centre of the circle of `radius` that touches the curve at `p`, on the inside.
cad::Point CentreInside(cad::Point p, double direction, double radius, Bend bend) {
  const double toCentre = direction + (bend == Bend::Left ? 90 : 270);
  return {cad::PolarX(p.x, toCentre, radius), cad::PolarY(p.y, toCentre, radius)};
}

}  // namespace

TangentArc EndTangentArc(cad::Point end, double direction, double radius, Bend bend) {
  const cad::Point centre = CentreInside(end, direction, radius, bend);
  if (bend == Bend::Left) return {centre, radius, direction + 270, 0};
  return {centre, radius, 0, direction + 90};
}

TangentArc StartTangentArc(cad::Point start, double direction, double radius, Bend bend) {
  const cad::Point centre = CentreInside(start, direction, radius, bend);
  if (bend == Bend::Left) return {centre, radius, 180, direction + 270};
  return {centre, radius, direction + 90, 180};
}

}  // namespace quellin
