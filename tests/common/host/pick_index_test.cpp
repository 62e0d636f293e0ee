// The pick index answers as a search of every top-level entity would, also after
// entities were added, changed, packed, unpacked and removed.
#include "common/host/pick_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "common/host/drawing_host.h"
#include "fake_user.h"

namespace cad::host_test {
namespace {

// The answers by looking at every top-level entity in drawing order.
std::optional<Handle> nearestByScan(const Drawing& d, Point p, double tolerance) {
  // Keeps only a distance within the tolerance that is strictly smaller than the best so far, so
  // on a tie the earlier entity in drawing order stays.
  std::optional<Handle> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (Handle h : d.topLevel()) {
    const double distance = distanceTo(d, h, p);
    if (distance <= tolerance && distance < bestDistance) {
      best = h;
      bestDistance = distance;
    }
  }
  return best;
}

// Collects the entities whose whole box lies within the window; entities without a box are never
// counted.
std::vector<Handle> insideByScan(const Drawing& d, Point low, Point high) {
  std::vector<Handle> found;
  for (Handle h : d.topLevel()) {
    const auto b = boundsOf(d, h);
    if (b && b->min.x >= low.x && b->min.y >= low.y && b->max.x <= high.x && b->max.y <= high.y) {
      found.push_back(h);
    }
  }
  return found;
}

// Collects the entities whose box overlaps the window; touching edges count, since the comparisons
// use <=.
std::vector<Handle> meetingByScan(const Drawing& d, Point low, Point high) {
  std::vector<Handle> found;
  for (Handle h : d.topLevel()) {
    const auto b = boundsOf(d, h);
    if (b && b->min.x <= high.x && low.x <= b->max.x && b->min.y <= high.y && low.y <= b->max.y) {
      found.push_back(h);
    }
  }
  return found;
}

class PickIndexTest : public ::testing::Test {
 protected:
  // A fixed seed makes every run draw the same entities and queries, so a failure repeats.
  std::mt19937 random{20261213};
  double coordinate(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  }
  Point somewhere() { return {coordinate(0, 1000), coordinate(0, 1000)}; }
  // A handle not yet taken, from anywhere in the range a file may hold: the structures
  // keyed by handle must not grow with a handle's value.
  Handle someHandle(const Drawing& d) {
    // Draws until it finds a handle the drawing does not hold yet, so no two entities share a
    // handle.
    for (;;) {
      const Handle h = std::uniform_int_distribution<Handle>(1, kLargestHandle)(random);
      if (!d.contains(h)) return h;
    }
  }
  Shape someShape() {
    const Point a = somewhere();
    // Picks one of four kinds with a random size and place, so the index meets lines, circles,
    // arcs and text.
    switch (random() % 4) {
      case 0: return Line{a, {a.x + coordinate(-60, 60), a.y + coordinate(-60, 60)}};
      case 1: return Circle{a, coordinate(1, 30)};
      case 2: return Arc{a, coordinate(1, 30), coordinate(0, 360), coordinate(0, 360)};
      default: return FixedText{"鉄筋D13", a, coordinate(0, 360), 4, {2.5, 2.5, 0, 0}};
    }
  }
  // Each query draws a point with a tolerance from 0 to 20 and a window up to 400 wide and high.
  // ASSERT stops at the first disagreement, and `q` names the query.
  void expectSameAsScan(const Drawing& d, PickIndex& index, int queries) {
    for (int q = 0; q < queries; ++q) {
      const Point p = somewhere();
      const double tolerance = coordinate(0, 20);
      ASSERT_EQ(nearestByScan(d, p, tolerance), index.nearest(p, tolerance)) << q;
      const Point low = somewhere();
      const Point high{low.x + coordinate(0, 400), low.y + coordinate(0, 400)};
      ASSERT_EQ(insideByScan(d, low, high), index.inside(low, high)) << q;
      ASSERT_EQ(meetingByScan(d, low, high), index.meeting(low, high)) << q;
    }
  }
};

TEST_F(PickIndexTest, AnswersAsAScanOfEveryEntity) {
  Drawing d;
  for (int i = 0; i < 1000; ++i) d.add({someHandle(d), 0, {}, someShape()});
  PickIndex index(d);
  expectSameAsScan(d, index, 150);
}

TEST_F(PickIndexTest, TiesGoToTheEarlierEntityInDrawingOrder) {
  Drawing d;
  const Handle first = d.add({0, 0, {}, Line{{0, 0}, {10, 0}}});
  d.add({0, 0, {}, Line{{0, 0}, {10, 0}}});
  PickIndex index(d);
  // Both identical lines are 1 from (5, 1), so the tie goes to the first. At (5, 3) both are 3
  // away, beyond the tolerance of 2.
  EXPECT_EQ(index.nearest({5, 1}, 2), first);
  EXPECT_EQ(index.nearest({5, 3}, 2), std::nullopt);
}

TEST_F(PickIndexTest, HostPicksKeepUpWithEveryChangeTheHostMakes) {
  Drawing d;
  FakeUser user;
  for (int i = 0; i < 600; ++i) d.add({someHandle(d), 0, {}, someShape()});
  DrawingHost host(d, user);
  const auto anyTopLevel = [&] { return d.topLevel()[random() % d.topLevel().size()]; };
  const auto expectHostAnswersAsScan = [&](int round) {
    for (int q = 0; q < 12; ++q) {
      const Point p = somewhere();
      // Touches are asked only where the scan finds an entity within the host's own pick
      // tolerance. The touch point queued next is what gettouchprimitive answers.
      if (const auto expected = nearestByScan(d, p, DrawingHost::kPickTolerancePaperMm)) {
        user.touchPoint(p);
        ASSERT_EQ(*expected, host.handleAt(host.gettouchprimitive())) << round;
      }
      const Point low = somewhere();
      const Point high{low.x + coordinate(0, 400), low.y + coordinate(0, 400)};
      user.selectWindow(low, high);
      // The selection calls take the queued window. The selected entities are then read by walking
      // positions from the head until 0.
      host.selectstart();
      host.getselectstatus();
      std::vector<Handle> selected;
      for (Position at = host.getselectheadposition(); at != 0;
           at = host.getselectnextposition(at)) {
        selected.push_back(host.handleAt(at));
      }
      ASSERT_EQ(insideByScan(d, low, high), selected) << round;
      // What a view of that area paints.
      ASSERT_EQ(meetingByScan(d, low, high), host.entitiesMeeting(low, high)) << round;
    }
  };
  // Round -1 checks the host before any change. The 30 rounds that follow bring each of the six
  // kinds of change five times.
  expectHostAnswersAsScan(-1);
  for (int round = 0; round < 30; ++round) {
    host.selectall(false);
    switch (round % 6) {
      case 0:
        host.addline(coordinate(0, 1000), 5, coordinate(0, 1000), 700);
        break;
      case 1: {  // a line moved
        // Draws until a top-level line comes up, then moves that line through the host.
        Handle h = anyTopLevel();
        while (!std::holds_alternative<Line>(d.at(h).shape)) h = anyTopLevel();
        host.setline(host.positionOf(h), 1, 2, coordinate(0, 1000), coordinate(0, 1000));
        break;
      }
      case 2: {  // a group made of two entities, then turned
        host.selectat(host.positionOf(anyTopLevel()), true);
        host.selectat(host.positionOf(anyTopLevel()), true);
        // Rotates the two selected entities, packed together, about (500, 500) by a random angle.
        host.rotateat(host.packs(), 500, 500, coordinate(0, 360));
        break;
      }
      case 3:  // a group dissolved
        // Only the first group in drawing order is dissolved; if there is no group, the round
        // changes nothing.
        for (Handle h : d.topLevel()) {
          if (std::holds_alternative<Group>(d.at(h).shape)) {
            host.unpackat(host.positionOf(h));
            break;
          }
        }
        break;
      case 4:
        host.removeat(host.positionOf(anyTopLevel()));
        break;
      default:  // a member added to a new group
        host.addgroupline(host.addgroup(), 10, 10, coordinate(0, 1000), 990);
        break;
    }
    expectHostAnswersAsScan(round);
  }
}

TEST_F(PickIndexTest, NoticesEntitiesAddedBehindItsBack) {
  Drawing d;
  d.add({0, 0, {}, Line{{0, 0}, {10, 0}}});
  PickIndex index(d);
  // The index was built before the second line, yet finds it once the line is added to the drawing
  // directly. Handle 1 is the first line's.
  EXPECT_EQ(index.nearest({50, 0}, 1), std::nullopt);
  const Handle added = d.add({0, 0, {}, Line{{50, 0}, {60, 0}}});
  EXPECT_EQ(index.nearest({50, 0}, 1), added);
  EXPECT_EQ(index.inside({-1, -1}, {100, 1}), (std::vector<Handle>{1, added}));
}

TEST_F(PickIndexTest, EntitiesWithoutAFiniteBoxAreSearchedOneByOne) {
  Drawing d;
  const double inf = std::numeric_limits<double>::infinity();
  d.add({0, 0, {}, Group{}});  // covers nothing
  d.add({0, 0, {}, Line{{0, 0}, {inf, 0}}});
  PickIndex index(d);
  // The line with an infinite end has no finite box, yet nearest must still agree with the scan,
  // both off the line and 0.5 from it.
  EXPECT_EQ(index.nearest({5, 5}, 1), nearestByScan(d, {5, 5}, 1));
  EXPECT_EQ(index.nearest({5, 0.5}, 1), nearestByScan(d, {5, 0.5}, 1));
  // Neither entity lies within the small window: the empty group has no box, and the line's box is
  // unbounded.
  EXPECT_EQ(index.inside({-1, -1}, {1, 1}), std::vector<Handle>{});
}

}  // namespace
}  // namespace cad::host_test
