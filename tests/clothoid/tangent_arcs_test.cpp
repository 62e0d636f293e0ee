#include "clothoid/tangent_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quellin {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

cad::Point OnCircle(const TangentArc& arc, double angle) {
  return {arc.centre.x + arc.radius * std::cos(angle * kDegree),
          arc.centre.y + arc.radius * std::sin(angle * kDegree)};
}

// The arc touches the curve at p: p lies on it at the arc's angle `at`, and the
// direction of travel there (counterclockwise for a left bend, clockwise for a right
// one) is the curve's tangent, so the curve goes on without a kink.
void ExpectTouches(const TangentArc& arc, double at, cad::Point p, double direction, Bend bend) {
  const cad::Point on = OnCircle(arc, at);
  EXPECT_NEAR(p.x, on.x, 1e-6);
  EXPECT_NEAR(p.y, on.y, 1e-6);
  const double travel = at + (bend == Bend::Left ? 90 : -90);
  EXPECT_NEAR(0, std::sin((travel - direction) * kDegree), 1e-12);
  EXPECT_GT(std::cos((travel - direction) * kDegree), 0);
}

TEST(TangentArcs, ContinueTheCurveAtItsEnd) {
  const cad::Point p{97528.8, 16371.4};
  const double t = 28.64788975654116;
  const TangentArc left = EndTangentArc(p, t, 100000, Bend::Left);
  EXPECT_EQ(100000, left.radius);
  EXPECT_EQ(t + 270, left.startAngle);
  EXPECT_EQ(0, left.endAngle);
  ExpectTouches(left, left.startAngle, p, t, Bend::Left);

  const cad::Point q{97528.8, -16371.4};
  const TangentArc right = EndTangentArc(q, 360 - t, 100000, Bend::Right);
  EXPECT_EQ(0, right.startAngle);
  EXPECT_EQ(360 - t + 90, right.endAngle);
  ExpectTouches(right, right.endAngle, q, 360 - t, Bend::Right);
  // The two are mirror images in the x axis.
  EXPECT_NEAR(left.centre.x, right.centre.x, 1e-6);
  EXPECT_NEAR(-left.centre.y, right.centre.y, 1e-6);
}

TEST(TangentArcs, LeadIntoTheCurveAtItsStart) {
  const cad::Point p{49922.0, 2081.0};
  const double t = 7.161972439135292;
  const TangentArc left = StartTangentArc(p, t, 200000, Bend::Left);
  EXPECT_EQ(180, left.startAngle);
  EXPECT_EQ(t + 270, left.endAngle);
  ExpectTouches(left, left.endAngle, p, t, Bend::Left);

  const TangentArc right = StartTangentArc({p.x, -p.y}, 360 - t, 200000, Bend::Right);
  EXPECT_EQ(360 - t + 90, right.startAngle);
  EXPECT_EQ(180, right.endAngle);
  ExpectTouches(right, right.startAngle, {p.x, -p.y}, 360 - t, Bend::Right);
}

}  // namespace
}  // namespace quellin
