// Continuity of a new element with the one before, and the walking directions.
#include "stations/walking_directions.h"

#include <gtest/gtest.h>

namespace sokuten {
namespace {

AlignmentElement Line(double x1, double y1, double x2, double y2) {
  AlignmentElement e;
  e.kind = ElementKind::kLine;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  return e;
}

Alignment Of(std::initializer_list<AlignmentElement> elements) {
  Alignment a;
  for (const AlignmentElement& e : elements) {
    a.append(e);
    SetWalkingDirections(a);
  }
  return a;
}

TEST(Touches, WithinOneDrawingUnitOfSomeEndPoint) {
  const AlignmentElement previous = Line(0, 0, 10, 0);
  EXPECT_TRUE(Touches(previous, Line(10.5, 0, 20, 0)));
  EXPECT_TRUE(Touches(previous, Line(20, 0, 11, 0)));  // exactly 1 apart still touches
  EXPECT_TRUE(Touches(previous, Line(-1, 0, -5, 0)));  // at the first end point
  EXPECT_FALSE(Touches(previous, Line(11.001, 0, 20, 0)));
  EXPECT_FALSE(Touches(previous, Line(5, 5, 5, 20)));
}

TEST(WalkingDirections, TwoLinesFollowTheirJoint) {
  struct Case {
    AlignmentElement first, second;
    bool firstReversed, secondReversed;
  };
  const Case cases[] = {
      {Line(0, 0, 10, 0), Line(10, 0, 20, 0), false, false},
      {Line(0, 0, 10, 0), Line(20, 0, 10, 0), false, true},
      {Line(10, 0, 0, 0), Line(10, 0, 20, 0), true, false},
      {Line(10, 0, 0, 0), Line(20, 0, 10, 0), true, true},
      // 0.5 apart is joined.
      {Line(0, 0, 10, 0), Line(10.5, 0, 20, 0), false, false},
  };
  for (const Case& c : cases) {
    const Alignment a = Of({c.first, c.second});
    EXPECT_EQ(c.firstReversed, a[1].reversed);
    EXPECT_EQ(c.secondReversed, a[2].reversed);
  }
}

TEST(WalkingDirections, ExactlyOneApartTouchesButIsNotJoined) {
  // The second line starts exactly 1 from the first's end: no joint test holds, so
  // both keep their flags.
  const Alignment a = Of({Line(10, 0, 0, 0), Line(11, 0, 20, 0)});
  EXPECT_FALSE(a[1].reversed);
  EXPECT_FALSE(a[2].reversed);
}

TEST(WalkingDirections, LaterElementsFollowTheExitOfTheOneBefore) {
  const Alignment a =
      Of({Line(0, 0, 10, 0), Line(20, 0, 10, 0), Line(20, 0, 20, 10), Line(20, 20, 20, 10)});
  EXPECT_FALSE(a[1].reversed);
  EXPECT_TRUE(a[2].reversed);    // its exit is its first point (20, 0)
  EXPECT_FALSE(a[3].reversed);   // whose first point joins there
  EXPECT_TRUE(a[4].reversed);    // its second point joins the exit (20, 10)
  EXPECT_EQ((cad::Point{20, 10}), EntryPoint(a[4]));
  EXPECT_EQ((cad::Point{20, 20}), ExitPoint(a[4]));
}

}  // namespace
}  // namespace sokuten
