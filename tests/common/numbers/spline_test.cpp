#include "common/geometry/spline.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TEST(SplineThrough, PassesThroughEveryGivenPointWithSixteenSegmentsPerSpan) {
  const std::vector<Point> given{{0, 0}, {10, 10}, {20, 0}, {35, 5}};
  const std::vector<Point> curve = splineThrough(given);
  ASSERT_EQ(curve.size(), 3u * 16 + 1);
  for (std::size_t i = 0; i < given.size(); ++i) EXPECT_EQ(curve[16 * i], given[i]) << i;
}

TEST(SplineThrough, StaysOnTheLineThroughCollinearPoints) {
  const std::vector<Point> curve = splineThrough({{0, 0}, {10, 0}, {20, 0}});
  for (std::size_t i = 1; i < curve.size(); ++i) {
    EXPECT_EQ(curve[i].y, 0) << i;
    EXPECT_GT(curve[i].x, curve[i - 1].x) << i;
  }
}

TEST(SplineThrough, IsSymmetricForSymmetricPointsAndBowsOutward) {
  const std::vector<Point> curve = splineThrough({{0, 0}, {10, 10}, {20, 0}});
  ASSERT_EQ(curve.size(), 33u);
  for (std::size_t k = 0; k <= 32; ++k) {
    // Mirror samples are computed along different spans: equal up to rounding.
    EXPECT_NEAR(curve[k].x, 20 - curve[32 - k].x, 1e-12) << k;
    EXPECT_NEAR(curve[k].y, curve[32 - k].y, 1e-12) << k;
  }
  // Half way to the peak the curve runs above the chord y = x, below the peak.
  EXPECT_GT(curve[8].y, curve[8].x);
  EXPECT_LT(curve[8].y, 10);
}

TEST(SplineThrough, ShortAndRepeatedInputsStayAsGiven) {
  EXPECT_EQ(splineThrough({}), std::vector<Point>{});
  EXPECT_EQ(splineThrough({{1, 2}}), (std::vector<Point>{{1, 2}}));
  EXPECT_EQ(splineThrough({{0, 0}, {0, 0}, {10, 0}}), (std::vector<Point>{{0, 0}, {10, 0}}));
}

}  // namespace
}  // namespace cad
