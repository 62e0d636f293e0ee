// Elements of a simple circular curve. Angles in degrees, converted with
// the stored factor kDegToRad; lengths in the unit of R.
#pragma once

namespace cad {

// Length of a circular arc of central angle `angle`: angle * (R * kDegToRad).
double ArcLength(double angle, double R);

// Tangent length for intersection angle IA: R * tan(0.5 * (IA * kDegToRad)).
double CurveTL(double IA, double R);

// External secant for intersection angle IA: R * (1 / cos(0.5 * (IA * kDegToRad)) - 1).
double CurveSL(double IA, double R);

}  // namespace cad
