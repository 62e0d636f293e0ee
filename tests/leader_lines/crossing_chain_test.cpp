/*
 * Checks the leader-arrow helpers directly. ChooseArrowRoot picks the end of the line nearer to a
 * picked point. OrderFarthestFirst sorts the crossings, and ArrowChain links them into arrows that
 * end at the root.
 */
#include "leader_lines/crossing_chain.h"

#include <gtest/gtest.h>

namespace brenlow {
namespace {

using cad::Point;

TEST(ChooseArrowRoot, TakesTheNearerEndAndTheFirstWhenMidway) {
  const Point first{0, 0}, second{100, 0};
  EXPECT_EQ(first, ChooseArrowRoot(first, second, {10, 5}));
  EXPECT_EQ(second, ChooseArrowRoot(first, second, {90, -5}));
  // (50, 7) is the same distance from both ends, and the tie goes to the first end.
  EXPECT_EQ(first, ChooseArrowRoot(first, second, {50, 7}));
}

TEST(ArrowChain, RunsFromTheFarthestCrossingToTheRoot) {
  // The third field is the distance that is sorted on, so after sorting the order is 30, 20, 10.
  // Each arrow then starts where the one before it ended.
  std::vector<CrossingPoint> crossings{{30, 0, 30}, {10, 0, 10}, {20, 0, 20}};
  OrderFarthestFirst(crossings);
  const auto chain = ArrowChain(crossings, {0, 0});
  ASSERT_EQ(3u, chain.size());
  EXPECT_EQ((Point{30, 0}), chain[0].from);
  EXPECT_EQ((Point{20, 0}), chain[0].to);
  EXPECT_EQ((Point{20, 0}), chain[1].from);
  EXPECT_EQ((Point{10, 0}), chain[1].to);
  EXPECT_EQ((Point{10, 0}), chain[2].from);
  EXPECT_EQ((Point{0, 0}), chain[2].to);
}

TEST(ArrowChain, KeepsAZeroLengthArrowAtTheRootAndDrawsNothingWithoutCrossings) {
  // A crossing at the root itself still gives an arrow, one of zero length.
  const auto chain = ArrowChain({{0, 0, 0}}, {0, 0});
  ASSERT_EQ(1u, chain.size());
  EXPECT_EQ(chain[0].from, chain[0].to);
  EXPECT_TRUE(ArrowChain({}, {0, 0}).empty());
}

}  // namespace
}  // namespace brenlow
