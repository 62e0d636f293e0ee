// Continuity of a new element with the one before, and the walking directions.
#include "stations/walking_directions.h"

#include <gtest/gtest.h>

#include "tests/stations/support/line_record.h"

namespace sokuten {
namespace {

using testing::LineRecord;
Alignment Of(std::initializer_list<AlignmentElement> elements) {
  Alignment a;
  for (const AlignmentElement& e : elements) {
    a.append(e);
    SetWalkingDirections(a);
  }
  return a;
}

TEST(Touches, WithinOneDrawingUnitOfSomeEndPoint) {
  const AlignmentElement previous = LineRecord(0, 0, 10, 0);
  EXPECT_TRUE(Touches(previous, LineRecord(10.5, 0, 20, 0)));
  EXPECT_TRUE(Touches(previous, LineRecord(20, 0, 11, 0)));  // exactly 1 apart still touches
  EXPECT_TRUE(Touches(previous, LineRecord(-1, 0, -5, 0)));  // at the first end point
  EXPECT_FALSE(Touches(previous, LineRecord(11.001, 0, 20, 0)));
  EXPECT_FALSE(Touches(previous, LineRecord(5, 5, 5, 20)));
}

TEST(WalkingDirections, TwoLinesFollowTheirJoint) {
  struct Case {
    AlignmentElement first, second;
    bool firstReversed, secondReversed;
  };
  const Case cases[] = {
      {LineRecord(0, 0, 10, 0), LineRecord(10, 0, 20, 0), false, false},
      {LineRecord(0, 0, 10, 0), LineRecord(20, 0, 10, 0), false, true},
      {LineRecord(10, 0, 0, 0), LineRecord(10, 0, 20, 0), true, false},
      {LineRecord(10, 0, 0, 0), LineRecord(20, 0, 10, 0), true, true},
      // 0.5 apart is joined.
      {LineRecord(0, 0, 10, 0), LineRecord(10.5, 0, 20, 0), false, false},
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
  const Alignment a = Of({LineRecord(10, 0, 0, 0), LineRecord(11, 0, 20, 0)});
  EXPECT_FALSE(a[1].reversed);
  EXPECT_FALSE(a[2].reversed);
}

TEST(WalkingDirections, LaterElementsFollowTheExitOfTheOneBefore) {
  const Alignment a = Of({LineRecord(0, 0, 10, 0), LineRecord(20, 0, 10, 0),
                          LineRecord(20, 0, 20, 10), LineRecord(20, 20, 20, 10)});
  EXPECT_FALSE(a[1].reversed);
  EXPECT_TRUE(a[2].reversed);   // its exit is its first point (20, 0)
  EXPECT_FALSE(a[3].reversed);  // whose first point joins there
  EXPECT_TRUE(a[4].reversed);   // its second point joins the exit (20, 10)
  EXPECT_EQ((cad::Point{20, 10}), EntryPoint(a[4]));
  EXPECT_EQ((cad::Point{20, 20}), ExitPoint(a[4]));
}

}  // namespace
}  // namespace sokuten
