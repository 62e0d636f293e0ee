#include "clothoid/tangent_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace quellin {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The arcs at the ends of the worked examples: A = R = 100 (end tangent τ = 0.5 rad)
// and the egg piece from R1 = 200 (start tangent τ = 0.125 rad). Each arc touches the
// curve at its point: the point lies on the arc at the angle `touching`, and the
// direction of travel there (counterclockwise for a left bend, clockwise for a right
// one) is the curve's tangent, so the curve goes on without a kink.
TEST(TangentArcs, ContinueTheCurveWithoutAKink) {
  using Make = std::function<TangentArc(cad::Point, double, double, Bend)>;
  const double tauEnd = 28.64788975654116;
  const double tauStart = 7.161972439135292;
  struct Case {
    const char* what;
    Make make;
    cad::Point p;
    double direction;
    double radius;
    Bend bend;
    double start, end, touching;
  };
  const Case cases[] = {
      {"end, left", EndTangentArc, {97528.8, 16371.4}, tauEnd, 100000, Bend::Left,
       tauEnd + 270, 0, tauEnd + 270},
      {"end, right", EndTangentArc, {97528.8, -16371.4}, 360 - tauEnd, 100000, Bend::Right,
       0, 360 - tauEnd + 90, 360 - tauEnd + 90},
      {"start, left", StartTangentArc, {49922.0, 2081.0}, tauStart, 200000, Bend::Left,
       180, tauStart + 270, tauStart + 270},
      {"start, right", StartTangentArc, {49922.0, -2081.0}, 360 - tauStart, 200000,
       Bend::Right, 360 - tauStart + 90, 180, 360 - tauStart + 90},
  };
  for (const Case& c : cases) {
    const TangentArc arc = c.make(c.p, c.direction, c.radius, c.bend);
    EXPECT_EQ(c.radius, arc.radius) << c.what;
    EXPECT_EQ(c.start, arc.startAngle) << c.what;
    EXPECT_EQ(c.end, arc.endAngle) << c.what;
    EXPECT_NEAR(c.p.x, arc.centre.x + arc.radius * std::cos(c.touching * kDegree), 1e-6)
        << c.what;
    EXPECT_NEAR(c.p.y, arc.centre.y + arc.radius * std::sin(c.touching * kDegree), 1e-6)
        << c.what;
    const double travel = c.touching + (c.bend == Bend::Left ? 90 : -90);
    EXPECT_NEAR(0, std::sin((travel - c.direction) * kDegree), 1e-12) << c.what;
    EXPECT_GT(std::cos((travel - c.direction) * kDegree), 0) << c.what;
  }
}

}  // namespace
}  // namespace quellin
