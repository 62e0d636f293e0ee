/*
 * Polar helpers built on the suite's truncated pi: offsets along a degree angle, distance, and a
 * direction angle chosen by quadrant that is exact on the axes.
 */
#include "common/geometry/polar.h"

#include <cmath>

#include "common/geometry/angles.h"

namespace cad {

double PolarX(double x0, double angle, double length) {
  return x0 + length * std::cos(angle * kPi / 180);
}

double PolarY(double y0, double angle, double length) {
  return y0 + length * std::sin(angle * kPi / 180);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const double dx = std::fabs(x2 - x1);
  const double dy = std::fabs(y2 - y1);
  return std::sqrt(dx * dx + dy * dy);
}

double DirectionAngle(double x1, double y1, double x2, double y2) {
  if (x2 == x1) {
    if (y2 == y1) return 0;
    return y2 > y1 ? 90 : 270;
  }
  // a is the reference angle in [0, 90] from the absolute differences, and the branches place it
  // in its quadrant. For example, dx = -1 and dy = 1 give a = 45 and 180 - 45 = 135.
  const double a = std::atan(std::fabs(y2 - y1) / std::fabs(x2 - x1)) * kRadToDeg;
  if (x2 > x1) {
    if (y2 == y1) return 0;
    if (y2 > y1) return a;
    // A hair below +x: 360 - a would round to 360.0, outside [0, 360).
    const double below = 360 - a;
    return below < 360 ? below : 0;
  }
  if (y2 == y1) return 180;
  return y2 > y1 ? 180 - a : 180 + a;
}

}  // namespace cad
