// The symmetric basic clothoid curve (clothoid, circular arc, mirror-image clothoid)
// between two tangents: whether it fits the intersection angle, its elements, and the
// sweep and length of its circular arc.
#pragma once

#include "common/geometry/figures.h"
#include "curve_setting/tangent_geometry.h"

namespace torvane {

// Whether clothoids of parameter A ending at radius R (both metres, above 0) fit the
// corner: together they may turn at most IA (2τ = IA leaves an arc of zero length).
bool ClothoidFeasible(double aMetres, double rMetres, const TangentGeometry& g);

// The curve's elements. A, R, L, D and w in drawing units; τ in degrees; X, Y, XM
// and ΔR in metres, from the series evaluated in metres.
struct ClothoidElements {
  double a = 0;
  double r = 0;
  double l = 0;    // clothoid length A² / R
  double tau = 0;  // tangent angle at KE
  double x = 0, y = 0;  // KE in the clothoid's own frame
  double xm = 0;        // abscissa of the shifted circle centre
  double dr = 0;        // shift of the circle, ΔR
  double d = 0;         // tangent length, IP to each KA
  double w = 0;         // IP to the circle centre
};

// Elements for A and R in drawing units at intersection angle IA (degrees).
ClothoidElements ComputeClothoidElements(double a, double r, double ia);

// Where the curve lies: KA1 on line 1 and KA2 on line 2, each D from the IP, and the
// arc centre, w from the IP on the bisector of the interior angle.
struct ClothoidCurvePlace {
  cad::Point ka1, ka2, centre;
};
ClothoidCurvePlace PlaceClothoidCurve(const TangentGeometry& g, const ClothoidElements& e);

// The counterclockwise sweep from `start` to `end` (degrees) brought into [0, 360).
// The arc of a curve turns less than 180°, so a sweep a hair short of 360 is a zero
// arc whose ends came out a rounding error apart, and gives 0.
double ArcSweep(double start, double end);

// Length of the arc of radius r over `sweep` degrees: 2 × r × pi × sweep / 360.
double SweepLength(double r, double sweep);

}  // namespace torvane
