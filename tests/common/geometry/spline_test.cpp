#include "common/geometry/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Points every 5 along a circle of radius 50 (and a last step of 2, shorter than the
// others): the curve keeps the circle's bend up to both ends, so that an arc drawn on
// from an end meets it without a kink.
TEST(SplineThrough, KeepsTheBendOfACurveUpToBothEnds) {
  const double r = 50;
  std::vector<double> lengths;
  for (double s = 0; s < 40; s += 5) lengths.push_back(s);
  lengths.push_back(42);
  std::vector<Point> given;
  for (double s : lengths) given.push_back({r * std::sin(s / r), r - r * std::cos(s / r)});
  const std::vector<Point> curve = splineThrough(given);
  double worst = 0;
  for (const Point& p : curve) worst = std::max(worst, std::abs(std::hypot(p.x, p.y - r) - r));
  EXPECT_LT(worst, 0.02);  // ending along the last chord strays 0.08 from the circle
  // The direction of the first and last pieces against the circle's tangents there.
  auto turn = [](Point a, Point b) { return std::atan2(b.y - a.y, b.x - a.x); };
  const double startTangent = 0;
  const double endTangent = 42 / r;
  const double firstPiece = turn(curve[0], curve[1]);
  const double lastPiece = turn(curve[curve.size() - 2], curve.back());
  const double halfStep = 5.0 / 16 / r / 2;  // a piece's chord turns half its own bend
  const double shortHalfStep = 2.0 / 16 / r / 2;
  // Within 0.06° at the start and 0.6° after the short last step; ending along the
  // last chord was 2.7° and 3.8° off.
  EXPECT_NEAR(startTangent + halfStep, firstPiece, 1e-3);
  EXPECT_NEAR(endTangent - shortHalfStep, lastPiece, 1e-2);
}

TEST(SplineThrough, ShortAndRepeatedInputsStayAsGiven) {
  EXPECT_EQ(splineThrough({}), std::vector<Point>{});
  EXPECT_EQ(splineThrough({{1, 2}}), (std::vector<Point>{{1, 2}}));
  EXPECT_EQ(splineThrough({{0, 0}, {0, 0}, {10, 0}}), (std::vector<Point>{{0, 0}, {10, 0}}));
}

}  // namespace
}  // namespace cad
