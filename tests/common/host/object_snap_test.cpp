// Object snaps on the host's pick index: each kind on lines, arcs, circles and
// polylines, the choice among kinds, and what is not found.
#include "common/host/object_snap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/rotation.h"
#include "host_fixture.h"

namespace cad::host_test {
namespace {

// Short aliases keep each row of the case tables below on one line.
constexpr SnapKind kEnd = SnapKind::kEnd;
constexpr SnapKind kMid = SnapKind::kMid;
constexpr SnapKind kInt = SnapKind::kIntersection;
constexpr SnapKind kCen = SnapKind::kCentre;
constexpr SnapKind kNear = SnapKind::kNearest;
constexpr SnapKind kPer = SnapKind::kPerpendicular;

// Lines, a circle, an arc and two polylines far enough apart that each case reaches
// only what it is about (the aperture is 3).
class ObjectSnapTest : public HostTest {
 protected:
  // Every expected point in the tables is worked out from these fixed positions, so moving an
  // entity means recomputing the cases that reach it.
  void SetUp() override {
    putLine({0, 0}, {100, 0});
    putLine({70, -20}, {70, 80});      // crosses the first at (70, 0)
    put(Circle{{300, 0}, 50});
    putLine({200, 0}, {400, 0});       // through the circle: (250, 0) and (350, 0)
    put(Arc{{600, 0}, 50, 0, 90});     // from (650, 0) to (600, 50)
    putLine({630, -10}, {630, 100});   // crosses the arc at (630, 40)
    put(Polyline{{{0, 300}, {100, 300}, {100, 400}}, 0});
    putLine({50, 350}, {150, 350});    // crosses the polyline at (100, 350)
    put(Polyline{{{300, 300}, {400, 350}, {500, 300}}, 2});  // smoothed, symmetric
  }

  // Snaps at `at` with the fixture's aperture of 3; `from` is the point a perpendicular snap drops
  // from.
  std::optional<SnapPoint> snap(Point at, SnapKinds kinds, std::optional<Point> from = {}) {
    return host.snap({at, 3, kinds, from});
  }
};

// Gives a point at the given angle around the arc's centre (600, 0). A radius other than 50 puts
// it just off the curve on the same ray, so the expected snap is the on-curve point at that angle.
Point onArc(double degrees, double radius = 50) { return pointOnCircle({600, 0}, radius, degrees); }

TEST_F(ObjectSnapTest, EachKindOnLinesArcsCirclesAndPolylines) {
  struct Case {
    const char* what;
    Point at;
    SnapKind kind;
    std::optional<Point> from;
    Point expected;
  };
  // The arc runs from 0 to 90 degrees, so its middle is at 45. The smoothed polyline is symmetric
  // about x = 400, so half its length lands at (400, 350). From (300, 200), the perpendicular to
  // the circle centred at (300, 0) with radius 50 meets it at (300, 50).
  const Case cases[] = {
      {"end of a line", {1, 1}, kEnd, {}, {0, 0}},
      {"end of an arc", {651, 1}, kEnd, {}, onArc(0)},
      {"vertex of a polyline", {99, 302}, kEnd, {}, {100, 300}},
      {"end of a smoothed polyline", {301, 301}, kEnd, {}, {300, 300}},
      {"middle of a line", {51, 2}, kMid, {}, {50, 0}},
      {"middle of an arc", onArc(45, 51), kMid, {}, onArc(45)},
      {"middle of a polyline's segment", {101, 351}, kMid, {}, {100, 350}},
      {"middle of a smoothed polyline's length", {401, 349}, kMid, {}, {400, 350}},
      {"two lines", {71, 1}, kInt, {}, {70, 0}},
      {"a line and a circle", {251, 1}, kInt, {}, {250, 0}},
      {"a line and an arc", {631, 41}, kInt, {}, {630, 40}},
      {"a line and a polyline", {99, 349}, kInt, {}, {100, 350}},
      {"centre of a circle, by its curve", {300, 52}, kCen, {}, {300, 0}},
      {"centre of a circle, by the centre", {301, 1}, kCen, {}, {300, 0}},
      {"centre of an arc, by its curve", onArc(20, 52), kCen, {}, {600, 0}},
      {"nearest on a line", {20, 2}, kNear, {}, {20, 0}},
      {"nearest on a circle", {300, 53}, kNear, {}, {300, 50}},
      {"nearest on an arc", onArc(30, 52), kNear, {}, onArc(30)},
      {"nearest on a polyline", {98, 330}, kNear, {}, {100, 330}},
      {"perpendicular to a line", {21, 1}, kPer, Point{20, 100}, {20, 0}},
      {"perpendicular to a circle", {301, 49}, kPer, Point{300, 200}, {300, 50}},
      {"perpendicular to an arc", onArc(60, 51), kPer, onArc(60, 100), onArc(60)},
      {"perpendicular to a polyline", {101, 331}, kPer, Point{50, 330}, {100, 330}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case enables only its own kind, so the kind found must be exactly that one.
    const std::optional<SnapPoint> found = snap(c.at, {c.kind}, c.from);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(c.kind, found->kind);
    // A tolerance is used because points on arcs and circles are computed from angles and need not
    // come out exact.
    EXPECT_NEAR(c.expected.x, found->point.x, 1e-6);
    EXPECT_NEAR(c.expected.y, found->point.y, 1e-6);
  }
}

TEST_F(ObjectSnapTest, NothingWithinTheApertureIsSaid) {
  struct Case {
    const char* what;
    Point at;
    SnapKinds kinds;
    std::optional<Point> from;
    const char* why;
  };
  // (103.1, 0) is 3.1 from the line's end (100, 0), just past the aperture. From (-20, 100), the
  // foot on y = 0 is (-20, 0), which lies outside the segment starting at (0, 0) and far from the
  // cursor.
  const Case cases[] = {
      {"no entity near", {200, 200}, {kEnd}, {}, "no end point within 3 of (200, 200)"},
      {"a circle has no midpoint", {300, 51}, {kMid}, {}, "no midpoint within 3 of (300, 51)"},
      {"an end just beyond the aperture", {103.1, 0}, {kEnd}, {}, "no end point within 3 of (103.1, 0)"},
      {"a foot off the segment", {-1, 1}, {kPer}, Point{-20, 100},
       "no perpendicular foot within 3 of (-1, 1)"},
      {"no point picked before", {21, 1}, {kPer}, {},
       "a perpendicular snap drops from the point picked before it, and no point has been "
       "picked yet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same request goes to the snap and to snapMissed, which words why nothing was found.
    const SnapRequest request{c.at, 3, c.kinds, c.from};
    EXPECT_FALSE(host.snap(request).has_value());
    EXPECT_EQ(c.why, snapMissed(request));
  }
}

TEST_F(ObjectSnapTest, AmongKindsAPointNearTheCursorComesBeforeCentresAndNearestPoints) {
  SnapKinds all;
  // With every kind enabled, each case shows which kind wins at a spot where several apply.
  for (SnapKind kind : kAllSnapKinds) all.set(kind, true);
  struct Case {
    const char* what;
    Point at;
    SnapKinds kinds;
    SnapKind kind;
    Point expected;
  };
  // At (100, 350) the line crosses the polyline, and that point is also the middle of the
  // polyline's segment from (100, 300) to (100, 400); the intersection wins. At (300, 51) the
  // curve is 1 away, yet the centre wins over the nearest point (300, 50).
  const Case cases[] = {
      {"an end before the nearest point", {1, 0.5}, all, kEnd, {0, 0}},
      {"a midpoint before the nearest point", {48, 1}, all, kMid, {50, 0}},
      {"an intersection that is a segment's middle too", {100.5, 350.5}, all, kInt, {100, 350}},
      {"a circle's centre by its curve before the nearest point", {300, 51}, all, kCen, {300, 0}},
      {"the nearest point when nothing else is near", {30, 1}, all, kNear, {30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<SnapPoint> found = snap(c.at, c.kinds);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(c.kind, found->kind);
    EXPECT_NEAR(c.expected.x, found->point.x, 1e-9);
    EXPECT_NEAR(c.expected.y, found->point.y, 1e-9);
  }
}

TEST_F(ObjectSnapTest, GroupMembersSnapAndAFilterLeavesEntitiesOut) {
  const Handle group = put(Group{});
  drawing.at(group).layer = 5;
  // The member's end (1100, 0) is about 1.4 from the cursor (1099, 1), so it lies inside the
  // aperture.
  putMember(group, Line{{1000, 0}, {1100, 0}});
  const auto found = snap({1099, 1}, {kEnd});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ((Point{1100, 0}), found->point);
  // The filter drops entities on layer 5, which the group is on. Its member's end is then not
  // found, while the line at the origin still is.
  const SnapFilter shown = [](const Entity& e) { return e.layer != 5; };
  EXPECT_FALSE(host.snap({{1099, 1}, 3, {kEnd}, {}}, shown).has_value());
  EXPECT_TRUE(host.snap({{1, 1}, 3, {kEnd}, {}}, shown).has_value());
}

TEST_F(ObjectSnapTest, TheLastPointPickedIsWherePerpendicularsDropFrom) {
  EXPECT_FALSE(host.lastPickedPoint().has_value());
  // The queued point answers the getcursorpoint call, and the host keeps it as the last picked
  // point.
  user.points.push_back({{20, 100}, {"point"}});
  double x = 0, y = 0;
  host.clearcursorpoint();
  host.getcursorpoint(x, y, false);
  host.clearcursorpoint();
  EXPECT_EQ((Point{20, 100}), host.lastPickedPoint());
  // From (20, 100), the foot on the line y = 0 is (20, 0), which is within 3 of the cursor (21,
  // 1).
  const auto foot = snap({21, 1}, {kPer}, host.lastPickedPoint());
  ASSERT_TRUE(foot.has_value());
  EXPECT_EQ((Point{20, 0}), foot->point);
  EXPECT_EQ(3, host.pickTolerance());
}

TEST(SnapWords, EveryKindReadsBackFromItsWord) {
  // Each kind's word reads back to the same kind. Lookups are case-sensitive, and an empty word
  // names no kind.
  for (SnapKind kind : kAllSnapKinds) EXPECT_EQ(kind, snapKindNamed(snapWord(kind)));
  EXPECT_EQ("end|mid|int|cen|near|per", snapWordList());
  EXPECT_FALSE(snapKindNamed("End").has_value());
  EXPECT_FALSE(snapKindNamed("").has_value());
}

}  // namespace
}  // namespace cad::host_test
