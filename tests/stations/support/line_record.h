// A line's alignment record as reading the line would give it.
#pragma once

#include "common/geometry/polar.h"
#include "stations/alignment.h"

namespace sokuten::testing {

inline AlignmentElement LineRecord(double x1, double y1, double x2, double y2,
                                   bool reversed = false) {
  AlignmentElement e;
  e.kind = ElementKind::kLine;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.direction = cad::DirectionAngle(x1, y1, x2, y2);
  e.length = cad::PointDistance(x1, y1, x2, y2);
  e.reversed = reversed;
  return e;
}

}  // namespace sokuten::testing
