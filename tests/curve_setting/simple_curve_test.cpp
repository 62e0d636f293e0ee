#include "curve_setting/simple_curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/curve_setting/tangent_fixture.h"

namespace torvane {
namespace {

using testing::Tangents;

// Points agree to this many drawing units: pi is the truncated literal, so a quarter
// turn leaves about 1e-10 of a unit off the axes.
constexpr double kClose = 1e-6;

void ExpectNear(cad::Point expected, cad::Point actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, kClose) << what;
  EXPECT_NEAR(expected.y, actual.y, kClose) << what;
}

cad::Point OnCircle(cad::Point centre, double r, double degrees) {
  const double rad = degrees * 3.14159265358979 / 180;
  return {centre.x + r * std::cos(rad), centre.y + r * std::sin(rad)};
}

// IP at the origin, line 1 along +x into it, line 2 up +y: a left turn of 90°.
TEST(SimpleCurve, NinetyDegreeLeftTurnOfRadius100m) {
  const TangentGeometry g = Tangents({-300000, 0}, {0, 0}, {0, 300000});
  ASSERT_EQ(Turn::Left, g.turn);
  ASSERT_EQ(90, g.ia);
  const SimpleCurve c = ComputeSimpleCurve(g, 100000);
  ExpectNear({-100000, 100000}, c.centre, "centre");
  EXPECT_EQ(-90, c.startAngle);
  EXPECT_EQ(0, c.endAngle);
  ExpectNear({-100000, 0}, c.bc, "BC");
  ExpectNear({0, 100000}, c.ec, "EC");
  EXPECT_NEAR(100000, c.tl, kClose);
  EXPECT_NEAR(157079.6326794895, c.cl, kClose);
  EXPECT_NEAR(41421.35623730951, c.sl, kClose);

  const auto texts = SimpleCurveTexts(7, g.ia, 100000, c);
  const std::array<std::string, 6> expected{"IP.7",        "IA=90-00-00", "R = 100.000",
                                            "TL= 100.000", "CL= 157.080", "SL=  41.421"};
  EXPECT_EQ(expected, texts);
}

TEST(SimpleCurve, RadiusOf1234500UnitsNeedsNoPadding) {
  const TangentGeometry g = Tangents({-300000, 0}, {0, 0}, {0, 300000});
  EXPECT_EQ("R =1234.500", SimpleCurveTexts(1, g.ia, 1234500, ComputeSimpleCurve(g, 1234500))[2]);
}

// The mirror image: line 2 runs down -y, a right turn; the arc still runs
// counterclockwise, now from line 2's side to line 1's.
TEST(SimpleCurve, NinetyDegreeRightTurnMirrorsTheLeftOne) {
  const TangentGeometry g = Tangents({-300000, 0}, {0, 0}, {0, -300000});
  ASSERT_EQ(Turn::Right, g.turn);
  const SimpleCurve c = ComputeSimpleCurve(g, 100000);
  ExpectNear({-100000, -100000}, c.centre, "centre");
  EXPECT_EQ(360, c.startAngle);  // dir2 + 90
  EXPECT_EQ(90, c.endAngle);     // dir1 + 90
  ExpectNear({-100000, 0}, c.bc, "BC");
  ExpectNear({0, -100000}, c.ec, "EC");
}

// For any corner the arc is tangent to both lines: the centre lies R from each line,
// and the arc's end directions point from the centre to BC and EC.
TEST(SimpleCurve, ArcTouchesBothTangentsAtBcAndEc) {
  const TangentGeometry cases[] = {
      Tangents({0, 0}, {400000, 100000}, {650000, 400000}),
      Tangents({0, 0}, {400000, 100000}, {700000, -50000}),
      Tangents({500000, 500000}, {100000, 200000}, {-100000, 450000}),
  };
  const double r = 250000;
  for (const TangentGeometry& g : cases) {
    const SimpleCurve c = ComputeSimpleCurve(g, r);
    const bool left = g.turn == Turn::Left;
    ExpectNear(OnCircle(c.centre, r, left ? c.startAngle : c.endAngle), c.bc, "BC");
    ExpectNear(OnCircle(c.centre, r, left ? c.endAngle : c.startAngle), c.ec, "EC");
  }
}

TEST(SimpleCurve, TextPositionsRunDownFromTheTopOfTheBlock) {
  const cad::Point top = SimpleCurveTextPosition({1000, 2000}, 10, 0);
  EXPECT_EQ(1000, top.x);
  EXPECT_DOUBLE_EQ(2000 + 4 + 56, top.y);
  EXPECT_DOUBLE_EQ(2000 + 4 + 56 - 5 * 28, SimpleCurveTextPosition({1000, 2000}, 10, 5).y);
}

}  // namespace
}  // namespace torvane
