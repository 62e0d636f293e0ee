/*
 * Degree-angle helpers for the plane. cosSinDegrees wraps the angle into [0, 360) and is exact at
 * quarter turns. rotateAbout, pointOnCircle and projectOnto all go through it, so quarter turns of
 * whole coordinates stay whole.
 */
#include "common/geometry/rotation.h"

#include <cmath>
#include <numbers>

namespace cad {

CosSin cosSinDegrees(double degrees) {
  const double wrapped = wrapDegrees(degrees);
  // Exact comparison works because wrapping makes, for example, -90 exactly 270, which avoids cos
  // giving about 6e-17 instead of 0.
  if (wrapped == 0) return {1, 0};
  if (wrapped == 90) return {0, 1};
  if (wrapped == 180) return {-1, 0};
  if (wrapped == 270) return {0, -1};
  const double radians = wrapped * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

Point rotateAbout(Point p, Point centre, double degrees) {
  const CosSin cs = cosSinDegrees(degrees);
  const double dx = p.x - centre.x;
  const double dy = p.y - centre.y;
  return {centre.x + dx * cs.cos - dy * cs.sin, centre.y + dx * cs.sin + dy * cs.cos};
}

double wrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360;
  // A tiny negative input wraps to 360 itself after rounding.
  return wrapped >= 360 ? 0 : wrapped;
}

double directionDegrees(Point from, Point to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
}

Point pointOnCircle(Point centre, double radius, double degrees) {
  const CosSin cs = cosSinDegrees(degrees);
  return {centre.x + radius * cs.cos, centre.y + radius * cs.sin};
}

Point projectOnto(Point p, Point through, double degrees) {
  const CosSin u = cosSinDegrees(degrees);
  // t is the signed distance of p along the unit direction, so through + t·u is the foot of the
  // perpendicular.
  const double t = (p.x - through.x) * u.cos + (p.y - through.y) * u.sin;
  return {through.x + t * u.cos, through.y + t * u.sin};
}

double sweepDegrees(double from, double to) {
  double sweep = std::fmod(to - from, 360.0);
  // Adding 360 when sweep <= 0 makes equal directions a full turn. For example, from 350 to 10
  // gives fmod = -340, and -340 + 360 = 20.
  if (sweep <= 0) sweep += 360;
  return sweep;
}

}  // namespace cad
