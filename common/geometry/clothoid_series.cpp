/*
 * Evaluates the clothoid's length, tangent angle and local coordinates from truncated series.
 * clothoidPoints scales each local (x, y), turns it into a chord length and chord angle, adds the
 * start direction, and offsets from the origin with PolarX and PolarY.
 */
#include "common/geometry/clothoid_series.h"

#include <cmath>

#include "common/geometry/angles.h"
#include "common/geometry/polar.h"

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
  // Here l = A / R is L / A and lp is L itself, so x has only even powers of l and is the same for
  // either sign of A.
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
  // A * l^3 equals L^3 / A^2, which is positive for either sign of A. The mirror for A < 0
  // therefore comes only from this negation.
  return A < 0 ? -y : y;
}

std::vector<Point> clothoidPoints(double A, std::span<const double> lengths, Point origin,
                                  double direction, double scale) {
  std::vector<Point> points;
  points.reserve(lengths.size());
  for (const double s : lengths) {
    if (s == 0) {
      points.push_back(origin);
      continue;
    }
    const double x = scale * ClothoidX(A, s);
    const double y = scale * ClothoidY(A, s);
    const double chord = PointDistance(0, 0, x, y);
    const double angle = direction + DirectionAngle(0, 0, x, y);
    points.push_back({PolarX(origin.x, angle, chord), PolarY(origin.y, angle, chord)});
  }
  return points;
}

}  // namespace cad
