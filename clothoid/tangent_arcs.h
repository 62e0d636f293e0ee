// The tangent circle arcs that continue the clothoid piece beyond its ends.
#pragma once

#include "clothoid/clothoid_inputs.h"
#include "common/geometry/figures.h"

namespace quellin {

// An arc as the host draws it: counterclockwise from startAngle to endAngle, degrees.
struct TangentArc {
  cad::Point centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
};

// The circle of `radius` touching the curve at its end point `end` with tangent
// `direction`, centred on the inside of the bend; the arc runs on from `end` until the
// circle's tangent stands at right angles to +x: "左曲り" from direction + 270 to 0,
// "右曲り" from 0 to direction + 90.
TangentArc EndTangentArc(cad::Point end, double direction, double radius, Bend bend);

// The circle of `radius` touching the curve at its start point, the arc leading into it
// from where the circle's tangent stands at right angles to +x: "左曲り" from 180 to
// direction + 270, "右曲り" from direction + 90 to 180.
TangentArc StartTangentArc(cad::Point start, double direction, double radius, Bend bend);

}  // namespace quellin
