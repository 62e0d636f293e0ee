#include "common/geometry/clothoid_series.h"

#include <cmath>

#include "common/geometry/angles.h"

namespace cad {

double ClothoidLength(double A, double R) { return A * A / R; }

double ClothoidTau(double A, double L) {
  if (A == 0) return 0;
  const double s = std::sqrt(A * A / 2);
  const double q = L / (2 * s);
  return q * q * kRadToDeg;
}

double ClothoidX(double A, double L) {
  if (L == 0) return 0;
  const double R = A * A / L;
  const double l = A / R;
  const double lp = l * A;
  return lp * (((1 - std::pow(l, 4) / 40) + std::pow(l, 8) / 3456) - std::pow(l, 12) / 599040);
}

double ClothoidY(double A, double L) {
  if (L == 0) return 0;
  const double R = A * A / L;
  const double l = A / R;
  const double y = (A * std::pow(l, 3) / 6) * (((1 - std::pow(l, 4) / 56) + std::pow(l, 8) / 7040) -
                                               std::pow(l, 12) / 1612800);
  return A < 0 ? -y : y;
}

}  // namespace cad
