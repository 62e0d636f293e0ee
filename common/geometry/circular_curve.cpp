/*
 * Computes a circular curve's arc length, tangent length and external secant. Each function
 * converts its degree angle with kDegToRad before the trigonometry.
 */
#include "common/geometry/circular_curve.h"

#include <cmath>

#include "common/geometry/angles.h"

namespace cad {

double ArcLength(double angle, double R) { return angle * (R * kDegToRad); }

double CurveTL(double IA, double R) { return R * std::tan(0.5 * (IA * kDegToRad)); }

double CurveSL(double IA, double R) { return R * (1 / std::cos(0.5 * (IA * kDegToRad)) - 1); }

}  // namespace cad
