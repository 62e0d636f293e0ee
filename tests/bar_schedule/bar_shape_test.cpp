// Straights and bends from a bar's centre-line members: the shapes that can be written and
// the faults of those that cannot.
#include "bar_schedule/bar_shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvik {
namespace {

cad::Line L(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }
cad::Arc A(double cx, double cy, double r, double start, double end) {
  return {{cx, cy}, r, start, end};
}

void ExpectShape(const std::vector<double>& straights, const std::vector<BarBend>& bends,
                 const BarShape& shape) {
  ASSERT_EQ("", shape.fault);
  ASSERT_EQ(straights.size(), shape.straights.size());
  ASSERT_EQ(bends.size(), shape.bends.size());
  for (std::size_t i = 0; i < straights.size(); ++i) {
    // The arcs' end points come from the truncated pi of the polar offsets.
    EXPECT_NEAR(straights[i], shape.straights[i], 1e-6) << "straight " << i;
  }
  for (std::size_t i = 0; i < bends.size(); ++i) {
    EXPECT_NEAR(bends[i].angle, shape.bends[i].angle, 1e-9) << "bend " << i;
    EXPECT_EQ(bends[i].radius, shape.bends[i].radius) << "bend " << i;
  }
}

// The U bar of the bar-bending example: two quarter bends of radius 140 between
// straights of 860, 1720 and 860.
const std::vector<BarShapeMember> kUBar = {L(0, 1000, 0, 140), A(140, 140, 140, 180, 270),
                                           L(140, 0, 1860, 0), A(1860, 140, 140, 270, 0),
                                           L(2000, 140, 2000, 1000)};

TEST(BarShape, StraightBarIsOneStraightWithoutBend) {
  ExpectShape({4000}, {}, BarShapeFromMembers({L(0, 0, 4000, 0)}));
}

TEST(BarShape, UBarWalkedFromItsFirstMemberTurnsCounterclockwise) {
  ExpectShape({860, 1720, 860}, {{90, 140}, {90, 140}}, BarShapeFromMembers(kUBar));
}

TEST(BarShape, TheWalkStartsAtTheFreeEndOfTheEarliestMember) {
  std::vector<BarShapeMember> members(kUBar.rbegin(), kUBar.rend());
  ExpectShape({860, 1720, 860}, {{-90, 140}, {-90, 140}}, BarShapeFromMembers(members));
  // Members out of order still chain; the first listed line starts the walk.
  ExpectShape({860, 1720, 860}, {{90, 140}, {90, 140}},
              BarShapeFromMembers({kUBar[0], kUBar[2], kUBar[4], kUBar[1], kUBar[3]}));
}

TEST(BarShape, LinesMeetingAtAnAngleAreABendOfRadiusZero) {
  ExpectShape({1200, 600}, {{90, 0}},
              BarShapeFromMembers({L(3000, -600, 4200, -600), L(4200, -600, 4200, 0)}));
  ExpectShape({1000, 500}, {{135, 0}},
              BarShapeFromMembers({L(0, 0, 1000, 0), L(1000, 0, 1000 - 500 / std::sqrt(2.0),
                                                                  500 / std::sqrt(2.0))}));
}

TEST(BarShape, LinesInOneDirectionAreOneStraight) {
  ExpectShape({3000}, {}, BarShapeFromMembers({L(0, 0, 1000, 0), L(1000, 0, 3000, 0)}));
}

// A 45° bend and a 180° hook of radius 200: the straights end at the tangent points.
TEST(BarShape, ArcsAreBendsOfTheirSweepAndRadius) {
  const double r = 200;
  const double s = std::sqrt(0.5);
  // 45°: from (1000, 0) about (1000, 200) to (1000 + 200 s, 200 - 200 s).
  ExpectShape({1000, 500}, {{45, r}},
              BarShapeFromMembers({L(0, 0, 1000, 0), A(1000, 200, r, 270, 315),
                                   L(1000 + r * s, r - r * s, 1000 + r * s + 500 * s,
                                     r - r * s + 500 * s)}));
  // 180° hook: back along a parallel leg.
  ExpectShape({1000, 300}, {{180, r}},
              BarShapeFromMembers({L(0, 0, 1000, 0), A(1000, 200, r, 270, 90),
                                   L(1000, 400, 700, 400)}));
}

TEST(BarShape, ShapesThatAreNoLegsAndBendsAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::vector<BarShapeMember> members;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, "鉄筋の形（直線・円弧）がありません"},
      {"gap", {L(0, 0, 1000, 0), L(1002, 0, 2000, 0)}, "つながっていない部材があります"},
      {"branch", {L(0, 0, 1000, 0), L(1000, 0, 2000, 0), L(1000, 0, 1000, 500)},
       "部材が枝分かれしています"},
      {"closed",
       {L(0, 0, 1000, 0), L(1000, 0, 1000, 500), L(1000, 500, 0, 500), L(0, 500, 0, 0)},
       "閉じた形で、始点と終点がありません"},
      {"bend at the end", {L(0, 0, 1000, 0), A(1000, 200, 200, 270, 0)},
       "端が曲げ（円弧）になっています"},
      {"two bends",
       {L(0, 0, 1000, 0), A(1000, 200, 200, 270, 0), A(1400, 200, 200, 90, 180),
        L(1400, 400, 1400, 1000)},
       "曲げ（円弧）が続いていて、間に直線がありません"},
      {"bend across its legs", {L(0, 0, 1000, 0), A(1000, 200, 200, 180, 270), L(800, 200, 800, 900)},
       "曲げ（円弧）が直線に接していません"},
      {"separate loop beside a bar",
       {L(0, 0, 1000, 0), L(0, 100, 100, 100), L(100, 100, 0, 100)},
       "つながっていない部材があります"},
  };
  for (const Case& c : cases) {
    const BarShape shape = BarShapeFromMembers(c.members);
    EXPECT_EQ(c.fault, shape.fault) << c.name;
    EXPECT_TRUE(shape.straights.empty()) << c.name;
  }
}

}  // namespace
}  // namespace morvik
