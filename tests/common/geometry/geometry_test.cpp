// Geometry helpers: angles, polar offsets, distance and direction,
// clothoid series and simple circular curve elements.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/geometry/angles.h"
#include "common/geometry/circular_curve.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace cad {
namespace {

TEST(AnglesTest, ConstantsAreTheStoredLiterals) {
  EXPECT_EQ(kPi, 3.14159265358979);
  EXPECT_NE(kPi, std::numbers::pi);  // the truncated literal, not the full-precision constant
  EXPECT_EQ(kDegToRad, 0.017453292519943278);
  EXPECT_EQ(kRadToDeg, 57.29577951308238);
  // The stored factors derive from the truncated pi.
  EXPECT_EQ(kDegToRad, 3.14159265358979 / 180);
  EXPECT_EQ(kRadToDeg, 180 / 3.14159265358979);
}

TEST(AnglesTest, TruncateGoesTowardZero) {
  struct Case {
    double v, expected;
  };
  const std::vector<Case> cases = {
      {-2.7, -2}, {2.7, 2}, {0, 0}, {-0.5, 0}, {5, 5}, {-5, -5}, {1e20, 1e20}, {123.999, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(Truncate(c.v), c.expected);
  }
}

TEST(AnglesTest, DegMinutes) {
  struct Case {
    double d, expected;
  };
  const std::vector<Case> cases = {
      {-12.5, 30}, {12.5, 30}, {10.2525, 15}, {10, 0}, {0.75, 45}, {-0.25, 15}, {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(DegMinutes(c.d), c.expected);
  }
}

TEST(AnglesTest, DegSeconds) {
  // 10.2525 degrees is 10 deg 15 min 9 s; the decimal 10.2525 is not exact in binary, so
  // the seconds come out as 9 plus floating-point noise (about 1e-10): compare with a
  // tolerance. The other cases are exact in binary.
  EXPECT_NEAR(DegSeconds(10.2525), 9, 1e-9);
  EXPECT_NEAR(DegSeconds(-10.2525), 9, 1e-9);
  EXPECT_EQ(DegSeconds(12.5), 0);
  EXPECT_EQ(DegSeconds(0.1875), 15);  // 11.25 minutes: 15 seconds
  EXPECT_EQ(DegSeconds(0), 0);
}

TEST(PolarTest, OffsetsUseTheTruncatedPi) {
  // cos(90 * kPi / 180) is not 0 but about 1.6e-15, because kPi is truncated.
  const double x = PolarX(0, 90, 1);
  EXPECT_NE(x, 0);
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 1e-14);
  EXPECT_NEAR(x, 1.6e-15, 0.1e-15);
  EXPECT_DOUBLE_EQ(PolarY(0, 90, 1), 1);
}

TEST(PolarTest, Offsets) {
  struct Case {
    double origin, angle, length, expectedX, expectedY;
  };
  const std::vector<Case> cases = {
      {0, 0, 10, 10, 0},
      {5, 0, 10, 15, 5},
      {0, 180, 2, -2, 0},
      {0, 270, 2, 0, -2},
      {1, 45, std::sqrt(2.0), 2, 2},
      {0, 30, 2, std::sqrt(3.0), 1},
      {0, -90, 3, 0, -3},
      {100, 360, 1, 101, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_NEAR(PolarX(c.origin, c.angle, c.length), c.expectedX, 1e-12);
    EXPECT_NEAR(PolarY(c.origin, c.angle, c.length), c.expectedY, 1e-12);
  }
  // Angle zero is exact.
  EXPECT_EQ(PolarX(5, 0, 10), 15);
  EXPECT_EQ(PolarY(5, 0, 10), 5);
}

TEST(PolarTest, OffsetsFormThePiProductFirst) {
  // angle * pi / 180 with the product formed first, then divided by 180.
  const double angle = 33.3;
  EXPECT_EQ(PolarX(1, angle, 7), 1 + 7 * std::cos((angle * 3.14159265358979) / 180));
  EXPECT_EQ(PolarY(1, angle, 7), 1 + 7 * std::sin((angle * 3.14159265358979) / 180));
}

TEST(PolarTest, PointDistance) {
  struct Case {
    double x1, y1, x2, y2, expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 3, 4, 5}, {3, 4, 0, 0, 5},   {1, 1, -2, -3, 5},
      {0, 0, 0, 0, 0}, {-5, 2, 7, 2, 12}, {2, -5, 2, 7, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

TEST(PolarTest, DirectionAngleAxesAndQuadrants) {
  struct Case {
    double x1, y1, x2, y2, expected;
  };
  // Axis directions and coinciding points are exact.
  const std::vector<Case> exact = {
      {0, 0, 0, 5, 90}, {0, 0, 0, -5, 270}, {0, 0, -5, 0, 180}, {0, 0, 5, 0, 0},
      {0, 0, 0, 0, 0},  {3, 4, 3, 4, 0},    {3, 4, 3, 9, 90},   {3, 4, -1, 4, 180},
  };
  for (const Case& c : exact) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    EXPECT_EQ(DirectionAngle(c.x1, c.y1, c.x2, c.y2), c.expected);
  }
  const std::vector<Case> quadrants = {
      {0, 0, 1, -1, 315},
      {0, 0, -1, 1, 135},
      {0, 0, 1, 1, 45},
      {0, 0, -1, -1, 225},
      {0, 0, 2, 2 * std::sqrt(3.0), 60},
      {1, 1, 1 - std::sqrt(3.0), 0, 210},
  };
  for (const Case& c : quadrants) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    const double angle = DirectionAngle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(angle, c.expected, 1e-12);
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
  }
}

TEST(PolarTest, DirectionAngleJustBelowPlusXStaysBelow360) {
  // 360 - a rounds to 360.0 when a is below half an ulp of 360; directions stay in
  // [0, 360), so that case gives 0.
  EXPECT_EQ(DirectionAngle(0, 0, 1, -1e-20), 0);
  EXPECT_LT(DirectionAngle(0, 0, 1, -1e-10), 360);
}

// Abscissa and ordinate of the clothoid by numerical integration of
// x = integral cos(s^2 / (2 A^2)) ds, y = integral sin(...) ds (Simpson's rule),
// independent of the series.
void IntegrateClothoid(double A, double L, double& x, double& y) {
  const int steps = 2000;
  const double h = L / steps;
  x = 0;
  y = 0;
  for (int i = 0; i <= steps; ++i) {
    const double s = i * h;
    const double weight = (i == 0 || i == steps) ? 1 : (i % 2 == 1 ? 4 : 2);
    const double t = s * s / (2 * A * A);
    x += weight * std::cos(t);
    y += weight * std::sin(t);
  }
  x *= h / 3;
  y *= h / 3;
}

TEST(ClothoidTest, SeriesMatchesTheIntegral) {
  struct Case {
    double A, L;
  };
  const std::vector<Case> cases = {{60, 40}, {100, 50}, {100, 100}, {250, 120}, {30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "A=" << c.A << " L=" << c.L);
    double x = 0, y = 0;
    IntegrateClothoid(c.A, c.L, x, y);
    EXPECT_NEAR(ClothoidX(c.A, c.L), x, 1e-6 * c.L);
    EXPECT_NEAR(ClothoidY(c.A, c.L), y, 1e-6 * c.L);
  }
}

TEST(ClothoidTest, SeriesIsEvaluatedAsWritten) {
  // The exact operation order of the series, written out: R = A^2 / L, l = A / R, L' = l A.
  const double A = 60, L = 40;
  const double R = A * A / L;
  const double l = A / R;
  const double Lp = l * A;
  const double x =
      Lp * (((1 - std::pow(l, 4) / 40) + std::pow(l, 8) / 3456) - std::pow(l, 12) / 599040);
  const double y = (A * std::pow(l, 3) / 6) * (((1 - std::pow(l, 4) / 56) + std::pow(l, 8) / 7040) -
                                               std::pow(l, 12) / 1612800);
  EXPECT_EQ(ClothoidX(A, L), x);
  EXPECT_EQ(ClothoidY(A, L), y);
}

TEST(ClothoidTest, ZeroLengthAndZeroParameter) {
  // L = 0 gives 0 without dividing by zero; A = 0 gives a tangent angle of 0.
  for (double A : {60.0, -60.0, 0.0, 1e-3}) {
    SCOPED_TRACE(A);
    EXPECT_EQ(ClothoidX(A, 0), 0);
    EXPECT_EQ(ClothoidY(A, 0), 0);
    EXPECT_FALSE(std::isnan(ClothoidX(A, 0)));
  }
  for (double L : {0.0, 10.0, 1e6}) {
    SCOPED_TRACE(L);
    EXPECT_EQ(ClothoidTau(0, L), 0);
  }
}

TEST(ClothoidTest, NegativeParameterMirrors) {
  EXPECT_EQ(ClothoidY(-60, 40), -ClothoidY(60, 40));
  EXPECT_EQ(ClothoidX(-60, 40), ClothoidX(60, 40));
  EXPECT_GT(ClothoidY(60, 40), 0);
  EXPECT_LT(ClothoidY(-60, 40), 0);
  EXPECT_EQ(ClothoidTau(-60, 40), ClothoidTau(60, 40));
}

TEST(ClothoidTest, Tau) {
  // ClothoidTau(100, 50) is 0.125 radians = 7.1619724... degrees.
  EXPECT_NEAR(ClothoidTau(100, 50), 0.125 * 57.29577951308238, 1e-13);
  EXPECT_NEAR(ClothoidTau(100, 50), 7.16197243913529, 1e-12);
  EXPECT_EQ(ClothoidTau(100, 0), 0);
  // L^2 / (2 A^2) radians.
  EXPECT_NEAR(ClothoidTau(60, 40), 40.0 * 40 / (2 * 60 * 60) * 57.29577951308238, 1e-12);
}

TEST(ClothoidTest, Length) {
  EXPECT_EQ(ClothoidLength(60, 90), 40);
  EXPECT_EQ(ClothoidLength(60, 40), 90);  // also used as R = A^2 / L
  EXPECT_EQ(ClothoidLength(-60, 90), 40);
}

TEST(CircularCurveTest, Elements) {
  struct Case {
    double angle, R, arc, tl, sl;
  };
  const std::vector<Case> cases = {
      {90, 100, 157.07963267948966, 100, 41.42135623730950},
      {60, 200, 209.43951023931957, 115.47005383792516, 30.94010767585030},
      {0, 100, 0, 0, 0},
      {180, 50, 157.07963267948966, std::nan(""), std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IA=" << c.angle << " R=" << c.R);
    EXPECT_NEAR(ArcLength(c.angle, c.R), c.arc, 1e-9);
    if (!std::isnan(c.tl)) {
      EXPECT_NEAR(CurveTL(c.angle, c.R), c.tl, 1e-9);
    }
    if (!std::isnan(c.sl)) {
      EXPECT_NEAR(CurveSL(c.angle, c.R), c.sl, 1e-9);
    }
  }
  EXPECT_EQ(CurveTL(0, 100), 0);
  EXPECT_EQ(CurveSL(0, 100), 0);
  // Written with the stored factor, in the stated order.
  EXPECT_EQ(ArcLength(37.5, 123.4), 37.5 * (123.4 * 0.017453292519943278));
  EXPECT_EQ(CurveTL(37.5, 123.4), 123.4 * std::tan(0.5 * (37.5 * 0.017453292519943278)));
  EXPECT_EQ(CurveSL(37.5, 123.4), 123.4 * (1 / std::cos(0.5 * (37.5 * 0.017453292519943278)) - 1));
}

}  // namespace
}  // namespace cad
