/*
 * Turns A, R and the intersection angle into the clothoid curve's elements and places them on the
 * tangents. ComputeClothoidElements keeps A, R, L, D and w in drawing units but runs the series in
 * metres, dividing by kUnitsPerMetre on the way in and multiplying D and w back out.
 * PlaceClothoidCurve then measures D along both tangents and w along the centre direction from the
 * IP. ArcSweep and SweepLength give the arc left between the two KE points.
 */
#include "curve_setting/clothoid_curve.h"

#include <cmath>

#include "common/drawing/units.h"
#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"

namespace torvane {

namespace {
// How close below 360 a sweep must come to be taken for a zero arc.
constexpr double kZeroArcSlack = 1e-9;
}  // namespace

bool ClothoidFeasible(double aMetres, double rMetres, const TangentGeometry& g) {
  // A and R are scaled alike, so L = A²/R and the τ worked out from it share one unit.
  const double a = aMetres * cad::kUnitsPerMetre;
  const double l = cad::ClothoidLength(a, rMetres * cad::kUnitsPerMetre);
  const double tau = cad::ClothoidTau(a, l);
  // Refused only when τ + 90 exceeds half the interior angle plus IA; equality still counts as
  // fitting.
  return !(tau + 90 > g.halfInteriorAngle + g.ia);
}

ClothoidElements ComputeClothoidElements(double a, double r, double ia) {
  ClothoidElements e;
  e.a = a;
  e.r = r;
  e.l = cad::ClothoidLength(a, r);
  e.tau = cad::ClothoidTau(a, e.l);
  e.x = cad::ClothoidX(a / cad::kUnitsPerMetre, e.l / cad::kUnitsPerMetre);
  e.y = cad::ClothoidY(a / cad::kUnitsPerMetre, e.l / cad::kUnitsPerMetre);
  e.xm = cad::PolarX(e.x, e.tau + 90, r / cad::kUnitsPerMetre);
  // ΔR is the circle centre's ordinate less R, which is how far the circle shifts off the tangent.
  e.dr = cad::PolarY(e.y, e.tau + 90, r / cad::kUnitsPerMetre) - r / cad::kUnitsPerMetre;
  const double half = ia / 2 * cad::kPi / 180;
  // D = XM + (R + ΔR)·tan(IA/2) and w = (R + ΔR)/cos(IA/2), both scaled back to drawing units; at
  // IA = 90, tan 45° = 1 gives D = XM + R + ΔR.
  e.d = cad::kUnitsPerMetre * (e.xm + (r / cad::kUnitsPerMetre + e.dr) * std::tan(half));
  e.w = cad::kUnitsPerMetre * (r / cad::kUnitsPerMetre + e.dr) * (1 / std::cos(half));
  return e;
}

ClothoidCurvePlace PlaceClothoidCurve(const TangentGeometry& g, const ClothoidElements& e) {
  const cad::Point ip = g.ip();
  const double back = g.dir1 + 180;
  const double c = CentreDirection(g);
  return {{cad::PolarX(ip.x, back, e.d), cad::PolarY(ip.y, back, e.d)},
          {cad::PolarX(ip.x, g.dir2, e.d), cad::PolarY(ip.y, g.dir2, e.d)},
          {cad::PolarX(ip.x, c, e.w), cad::PolarY(ip.y, c, e.w)}};
}

double ArcSweep(double start, double end) {
  const double sweep = cad::wrapDegrees(end - start);
  // For example, start 350 and end 10 gives a sweep of 20; ends that match to within the slack
  // give 0 instead of a full turn.
  return sweep >= 360 - kZeroArcSlack ? 0 : sweep;
}

double SweepLength(double r, double sweep) { return 2 * r * cad::kPi * sweep / 360; }

}  // namespace torvane
