#include "curve_setting/clothoid_curve.h"

#include <gtest/gtest.h>

#include "tests/curve_setting/tangent_fixture.h"

namespace torvane {
namespace {

using testing::Directions;

TEST(ClothoidElements, A100R200) {
  const ClothoidElements e = ComputeClothoidElements(100000, 200000, 60);
  EXPECT_EQ(50000, e.l);
  EXPECT_NEAR(7.1619724391352901, e.tau, 1e-12);  // 0.125 rad
  EXPECT_NEAR(49.922, e.x, 0.0005);
  EXPECT_NEAR(2.081, e.y, 0.0005);
  EXPECT_NEAR(24.987, e.xm, 0.0005);
  EXPECT_NEAR(0.521, e.dr, 0.0005);
  // D and w from the shifted circle: XM + (R + ΔR) tan(IA/2) and (R + ΔR) / cos(IA/2).
  EXPECT_NEAR(1000 * (e.xm + (200 + e.dr) * 0.57735026918962573), e.d, 1e-6);
  EXPECT_NEAR(1000 * (200 + e.dr) / 0.86602540378443865, e.w, 1e-6);
}

// With A 100 m and R 200 m the clothoids turn 2τ = 14.3239449°: the curve fits from
// that IA up and not below.
TEST(ClothoidFeasible, LimitOfA100R200IsTwiceTau) {
  struct Case {
    double ia;
    bool fits;
  };
  const Case cases[] = {{14.3239448, false}, {14.3239449, true}, {14.32, false},
                        {14.33, true},       {90, true},         {5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.fits, ClothoidFeasible(100, 200, Directions(0, c.ia))) << c.ia;
    EXPECT_EQ(c.fits, ClothoidFeasible(100, 200, Directions(c.ia, 0))) << "right turn " << c.ia;
  }
}

TEST(ArcSweep, BringsTheCounterclockwiseSweepIntoRange) {
  struct Case {
    double start, end, sweep;
  };
  const Case cases[] = {
      {10, 40, 30},
      {350, 10, 20},     // crosses 0°: end - start + 360
      {445, 95, 10},     // the right-turn angles as the runs give them
      {-90, 300, 30},    // above 360: less 360
      {95, 95, 0},       // 2τ = IA: no arc
      {95, 455, 0},      // the same ends a full turn apart
      {95, 95 - 1e-12, 0},  // a rounding error short of a zero arc
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.sweep, ArcSweep(c.start, c.end), 1e-9) << c.start << " " << c.end;
  }
}

TEST(SweepLength, TwoPiRTimesTheShareOfTheTurn) {
  EXPECT_NEAR(200000 * 3.14159265358979 / 9, SweepLength(200000, 20), 1e-9);
  EXPECT_EQ(0, SweepLength(200000, 0));
}

}  // namespace
}  // namespace torvane
