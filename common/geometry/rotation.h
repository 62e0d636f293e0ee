// Angles in degrees in the plane: turning points about a centre (exact at quarter
// turns), directions, points on circles, projections and counterclockwise sweeps.
#pragma once

#include "common/geometry/figures.h"

namespace cad {

// Cosine and sine of an angle in degrees; multiples of 90° give exact 0 and ±1,
// so a quarter turn of whole coordinates stays whole.
struct CosSin {
  double cos = 1;
  double sin = 0;
};
CosSin cosSinDegrees(double degrees);

// `p` turned counterclockwise about `centre` by `degrees`.
Point rotateAbout(Point p, Point centre, double degrees);

// The same angle in [0, 360).
double wrapDegrees(double degrees);

// The direction from `from` to `to` in degrees, in [-180, 180] as atan2 gives it.
double directionDegrees(Point from, Point to);

// The point at direction `degrees` on the circle of `radius` about `centre`.
Point pointOnCircle(Point centre, double radius, double degrees);

// `p` moved square onto the line through `through` along direction `degrees`.
Point projectOnto(Point p, Point through, double degrees);

// The counterclockwise sweep from direction `from` to direction `to`, in (0, 360]:
// equal directions are the full turn, as for arcs.
double sweepDegrees(double from, double to);

}  // namespace cad
