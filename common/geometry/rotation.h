// Turning points about a centre by an angle in degrees, exact at quarter turns.
#pragma once

#include "common/drawing/entity.h"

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

}  // namespace cad
