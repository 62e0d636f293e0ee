// The drawing's entity tree: handles given to new entities.
#include "common/drawing/drawing.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

Entity Mark(Handle handle) { return {handle, 0, {}, MarkSymbol{}}; }

// A new entity takes the handle above every one given so far; once that would pass
// the largest handle, it takes the lowest free one instead of overflowing.
TEST(DrawingHandles, NewEntitiesFindAFreeHandleWhenTheLargestIsTaken) {
  struct Case {
    std::vector<Handle> taken;
    std::vector<Handle> next;  // the handles of three entities added after them
  } cases[] = {
      {{5, 2}, {6, 7, 8}},
      {{2147483646}, {2147483647, 1, 2}},
      {{2147483647}, {1, 2, 3}},
      {{1, 2, 4, 2147483647}, {3, 5, 6}},
  };
  for (const Case& c : cases) {
    Drawing d;
    for (Handle h : c.taken) d.add(Mark(h));
    std::vector<Handle> given;
    for (int i = 0; i < 3; ++i) given.push_back(d.add(Mark(0)));
    EXPECT_EQ(c.next, given) << "largest taken " << c.taken.back();
  }
}

TEST(DrawingHandles, GroupsAndMembersAlsoGetFreeHandles) {
  Drawing d;
  d.add(Mark(kLargestHandle));
  const Handle group = d.add({0, 0, {}, Group{}});
  const Handle member = d.addToGroup(group, Mark(0));
  const Handle packed = d.pack({group}, {}, 0);
  EXPECT_EQ((std::vector<Handle>{1, 2, 3}), (std::vector<Handle>{group, member, packed}));
  EXPECT_EQ(4, d.nextHandle());
}

TEST(DrawingHandles, ATakenOrNegativeHandleIsRefused) {
  Drawing d;
  d.add(Mark(7));
  EXPECT_THROW(d.add(Mark(7)), std::invalid_argument);
  EXPECT_THROW(d.add(Mark(-3)), std::invalid_argument);
  EXPECT_EQ(8, d.nextHandle());
}

// Both angles of an arc are kept in [0, 360), whatever they were handed as; the sweep
// stays the same unless it was a full turn or more.
TEST(DrawingArcs, AnglesAreKeptFromZeroToBelow360) {
  const struct {
    double start, end;
    double keptStart, keptEnd;
  } cases[] = {
      {-30, 60, 330, 60}, {10, 450, 10, 90}, {350, 10, 350, 10},
      {0, 360, 0, 0},     {720, -720, 0, 0}, {-1e-300, 90, 0, 90},
  };
  for (const auto& c : cases) {
    Drawing d;
    const Handle top = d.add({0, 0, {}, Arc{{1, 2}, 3, c.start, c.end}});
    const Handle group = d.add({0, 0, {}, Group{}});
    const Handle member = d.addToGroup(group, {0, 0, {}, Arc{{1, 2}, 3, c.start, c.end}});
    for (Handle h : {top, member}) {
      const Arc& arc = std::get<Arc>(d.at(h).shape);
      EXPECT_EQ(c.keptStart, arc.startAngle) << c.start << " to " << c.end;
      EXPECT_EQ(c.keptEnd, arc.endAngle) << c.start << " to " << c.end;
      EXPECT_EQ(3, arc.radius);
    }
  }
}

}  // namespace
}  // namespace cad
