/*
 * Splits decimal degrees into minutes and seconds by truncating toward zero, so negative angles
 * give positive parts.
 */
#include "common/geometry/angles.h"

#include <cmath>

namespace cad {

double Truncate(double v) { return std::trunc(v); }

double DegMinutes(double d) { return std::fabs(Truncate(60 * (d - Truncate(d)))); }

double DegSeconds(double d) {
  const double m = 60 * (d - Truncate(d));
  return std::fabs(60 * (m - Truncate(m)));
}

}  // namespace cad
