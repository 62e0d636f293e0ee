// The alignment the alignment model and LandXML tests share: a symmetric left-hand
// clothoid curve in drawing units, built element by element.
#pragma once

#include <cmath>

#include "common/alignment/alignment_model.h"
#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace cad::test {

inline Point Polar(Point p, double angle, double length) {
  return {PolarX(p.x, angle, length), PolarY(p.y, angle, length)};
}

// A left-hand curve in drawing units: 100 m of line, a clothoid A = 100 m of 50 m into
// R = 200 m, 30° of arc, the mirror clothoid and 100 m of line, stations from 1000 m.
inline constexpr double kA = 100000;
inline constexpr double kL = 50000;
inline constexpr double kR = 200000;
inline const double kArcMetres = 200 * 30 * 0.017453292519943278;

inline Alignment SymmetricCurve() {
  AlignmentBuilder b("IP1");
  const double tau = ClothoidTau(kA, kL);  // 7.16°
  const double X = ClothoidX(kA, kL);
  const double Y = ClothoidY(kA, kL);
  const double chordAngle = DirectionAngle(0, 0, X, Y);
  const double chord = std::hypot(X, Y);
  b.addLine({0, 0}, {100000, 0}, 1000);
  const Point ka1{100000, 0};
  b.addClothoid(ka1, 0, kA, kL, true, true, 1100);
  const Point ke1 = Polar(ka1, chordAngle, chord);
  const Point centre = Polar(ke1, tau + 90, kR);
  const Point ke2 = Polar(centre, tau - 90 + 30, kR);
  b.addArc(centre, kR, ke1, ke2, true, 1150);
  // The exit clothoid's origin lies on the exit tangent; walked back from there it
  // bends right and reaches KE2.
  const double exitHeading = 2 * tau + 30;
  const Point ka2 = Polar(ke2, exitHeading - chordAngle, chord);
  b.addClothoid(ka2, exitHeading + 180, kA, kL, false, false, 1150 + kArcMetres);
  b.addLine(ka2, Polar(ka2, exitHeading, 100000), 1200 + kArcMetres);
  return b.build();
}

}  // namespace cad::test
