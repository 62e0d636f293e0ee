#include "curve_setting/tangent_geometry.h"

#include <gtest/gtest.h>

#include "common/geometry/polar.h"

namespace torvane {
namespace {

using cad::Line;
using cad::Point;

TEST(TurnAndIa, FollowsTheTwoCaseTables) {
  struct Case {
    double d1, d2;
    Turn turn;
    double ia;
  };
  // Directions 180° apart are split by their order: 10 to 190 is a right turn and 200 to 20 a left
  // one, both with IA 180; equal directions give a left turn of 0.
  const Case cases[] = {
      {10, 40, Turn::Left, 30},    {10, 350, Turn::Right, 20},  {350, 20, Turn::Left, 30},
      {200, 150, Turn::Right, 50}, {0, 90, Turn::Left, 90},     {0, 270, Turn::Right, 90},
      {100, 100, Turn::Left, 0},   {10, 190, Turn::Right, 180}, {200, 20, Turn::Left, 180},
      {180, 170, Turn::Right, 10}, {180, 359, Turn::Left, 179}, {179, 0, Turn::Right, 179},
  };
  for (const Case& c : cases) {
    const TurnAndAngle t = TurnAndIa(c.d1, c.d2);
    EXPECT_EQ(c.turn, t.turn) << c.d1 << " " << c.d2;
    EXPECT_EQ(c.ia, t.ia) << c.d1 << " " << c.d2;
  }
}

TEST(FindSharedEnd, TriesTheFourPairsInOrderAndComparesBothCoordinates) {
  struct Case {
    const char* what;
    Line line1, line2;
    std::optional<Orientation> expected;
  };
  const Point ip{100, 50};
  // Ends 0.00004 apart in each coordinate still count as the IP, but 0.00006 apart in x do not;
  // matching x alone is never enough.
  const Case cases[] = {
      {"line 1 toward, line 2 away", {{0, 0}, ip}, {ip, {200, 0}}, Orientation::AsDrawn},
      {"line 2 drawn toward the IP", {{0, 0}, ip}, {{200, 0}, ip}, Orientation::SwapLine2},
      {"line 1 drawn away from the IP", {ip, {0, 0}}, {ip, {200, 0}}, Orientation::SwapLine1},
      {"both drawn the wrong way", {ip, {0, 0}}, {{200, 0}, ip}, Orientation::SwapBoth},
      {"agree to 4 decimals", {{0, 0}, {100.00004, 50}}, {{99.99996, 50.00004}, {200, 0}},
       Orientation::AsDrawn},
      {"differ in the 4th decimal", {{0, 0}, {100.00006, 50}}, {ip, {200, 0}}, std::nullopt},
      // Ends on the same vertical but apart: no corner (the x coordinates alone agree).
      {"same x, other y", {{0, 0}, {100, 50}}, {{100, 80}, {200, 0}}, std::nullopt},
      {"same x at every end, other y", {{100, 0}, {100, 10}}, {{100, 20}, {100, 30}},
       std::nullopt},
      {"apart", {{0, 0}, ip}, {{150, 0}, {200, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FindSharedEnd(c.line1, c.line2)) << c.what;
  }
}

TEST(ComputeAngles, OrientedLinesGiveTheIpDirectionsTurnAndHalfAngle) {
  // Both lines drawn away from the shared end: line 1 runs down into the IP, line 2 on
  // to the west, a right turn.
  Line line1{{100, 0}, {100, 100}};
  Line line2{{0, 0}, {100, 0}};
  // line1's first point and line2's last point are the shared end, so both lines must be reversed
  // to run into and then out of the IP.
  const auto shared = FindSharedEnd(line1, line2);
  ASSERT_EQ(Orientation::SwapBoth, shared);
  Orient(*shared, line1, line2);
  TangentGeometry g;
  g.line1Start = line1.p1;
  g.line1End = line1.p2;
  g.line2Start = line2.p1;
  g.line2End = line2.p2;
  ComputeAngles(g);
  EXPECT_EQ((Point{100, 100}), g.line1Start);
  EXPECT_EQ((Point{100, 0}), g.ip());
  EXPECT_EQ((Point{0, 0}), g.line2End);
  EXPECT_EQ(270, g.dir1);
  EXPECT_EQ(180, g.dir2);
  EXPECT_EQ(Turn::Right, g.turn);
  EXPECT_EQ(90, g.ia);
  EXPECT_EQ(45, g.halfInteriorAngle);
  EXPECT_EQ(135, CentreDirection(g));  // the centre lies up and to the left of the IP
}

TEST(ComputeAngles, CentreDirectionIsOnTheInsideBisectorForBothTurns) {
  struct Case {
    double dir1, dir2;
    double expected;
  };
  // IA 60: h = 60; the bisector is 90 + 30 to the left, or to the right, of dir1.
  const Case cases[] = {{0, 60, 120}, {0, 300, -120}, {100, 40, -20}, {330, 30, 450}};
  // Each expected value is dir1 + (180 - h) for a left turn and dir1 - (180 - h) for a right one,
  // not wrapped: 330 gives 450 and 0 gives -120.
  for (const Case& c : cases) {
    TangentGeometry g;
    const TurnAndAngle t = TurnAndIa(c.dir1, c.dir2);
    g.dir1 = c.dir1;
    g.dir2 = c.dir2;
    g.turn = t.turn;
    g.ia = t.ia;
    g.halfInteriorAngle = (180 - g.ia) / 2;
    EXPECT_DOUBLE_EQ(c.expected, CentreDirection(g)) << c.dir1 << " " << c.dir2;
  }
}

TEST(DoublesBack, LineTwoAlongLineOneReversed) {
  const Line line1{{0, 0}, {30, 10}};
  const double back = cad::DirectionAngle(30, 10, 0, 0);
  // Only the exact reversed direction or an IA of exactly 180 counts: a direction 1e-9 off is
  // refused even with IA within 1e-9 of 180.
  EXPECT_TRUE(DoublesBack(line1, back, 179.9999999));  // same reversed direction
  EXPECT_TRUE(DoublesBack(line1, 123, 180));           // a full 180° turn
  EXPECT_FALSE(DoublesBack(line1, back + 1e-9, 179.999999999));
  EXPECT_FALSE(DoublesBack(line1, 90, 71.57));
}

}  // namespace
}  // namespace torvane
