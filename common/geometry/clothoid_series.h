// The clothoid by its truncated power series, and its points placed in the plane. A is
// the clothoid parameter, L the arc length from the origin, R a radius; all in one
// length unit of the caller's.
// With A > 0 the clothoid starts at the origin heading along +x and bends toward +y;
// A < 0 gives the mirror image (negative y, same x).
#pragma once

#include <span>
#include <vector>

#include "common/geometry/figures.h"

namespace cad {

// A^2 / R: the length at which the clothoid of parameter A reaches radius R (also used
// as R = A^2 / L). R = 0 is outside the domain (division by zero gives an infinity).
double ClothoidLength(double A, double R);

// Tangent angle at arc length L in degrees: 0 when A = 0; otherwise with
// s = sqrt(A^2 / 2), (L / (2 s))^2 * kRadToDeg, i.e. L^2 / (2 A^2) radians.
double ClothoidTau(double A, double L);

// Abscissa at arc length L: 0 when L = 0; otherwise R = A^2 / L, l = A / R, L' = l * A,
// L' * (((1 - l^4/40) + l^8/3456) - l^12/599040).
// A = 0 with L != 0 is outside the domain (gives NaN).
double ClothoidX(double A, double L);

// Ordinate at arc length L: 0 when L = 0; otherwise, with R and l as for ClothoidX,
// (A * l^3 / 6) * (((1 - l^4/56) + l^8/7040) - l^12/1612800), negated when A < 0.
// A = 0 with L != 0 is outside the domain (gives NaN).
double ClothoidY(double A, double L);

// The clothoid's points at the given arc lengths from its origin, placed with the
// origin at `origin` and the tangent there along `direction` (degrees). A (not 0) and
// the lengths are in one unit, the series'; `scale` is the points' units in that unit
// (drawing units per metre, say). A < 0 gives the clothoid bending clockwise. Each
// point lies from the origin at its chord length, along `direction` plus its chord
// angle (PolarX, PolarY); a length of 0 gives the origin itself.
std::vector<Point> clothoidPoints(double A, std::span<const double> lengths, Point origin,
                                  double direction, double scale);

}  // namespace cad
