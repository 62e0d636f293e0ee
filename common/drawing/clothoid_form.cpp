/*
 * Holds the sign rule for A and the two checks on a clothoid group that is read back: whether A
 * and L match the drawn chord, and which way the drawn clothoid turns and points. Both checks
 * compute the clothoid's coordinates in its own frame with ClothoidX and ClothoidY.
 */
#include "common/drawing/clothoid_form.h"

#include <cmath>

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace cad {

double signedClothoidParameter(double a, bool turnsLeft) { return turnsLeft ? a : -a; }

bool clothoidTurnsLeft(double signedA) { return signedA > 0; }

bool clothoidChordFits(double signedA, double length, Point origin, Point end) {
  // The sign of A is dropped, since the chord's length does not depend on the side the clothoid
  // bends to.
  const double a = std::fabs(signedA * kUnitsPerMetre);
  const double l = length * kUnitsPerMetre;
  const double chord = std::hypot(ClothoidX(a, l), ClothoidY(a, l));
  return std::fabs(chord - PointDistance(origin.x, origin.y, end.x, end.y)) <= kClothoidChordTolerance;
}

ClothoidOrientation orientClothoid(double parameterA, double from, double to, Point first,
                                   Point middle, Point last) {
  const double a = std::fabs(parameterA);
  const double x0 = ClothoidX(a, from), y0 = ClothoidY(a, from);
  const double x1 = ClothoidX(a, to), y1 = ClothoidY(a, to);
  const double chord = DirectionAngle(first.x, first.y, last.x, last.y);
  const double toMiddle = DirectionAngle(first.x, first.y, middle.x, middle.y);
  double d = toMiddle - chord;
  // Brings the difference into (-180, 180]: a chord at 10 and a middle point at 350 give 340,
  // which becomes -20.
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  ClothoidOrientation out;
  // A middle point exactly on the chord leaves the side to the sign of A.
  out.turnsLeft = d == 0 ? clothoidTurnsLeft(parameterA) : d < 0;
  // The chord's direction in the clothoid's own frame (bending left), mirrored for a
  // clothoid that bends right.
  const double sigma = DirectionAngle(x0, y0, x1, y1);
  out.direction = out.turnsLeft ? chord - sigma : chord + sigma;
  return out;
}

}  // namespace cad
