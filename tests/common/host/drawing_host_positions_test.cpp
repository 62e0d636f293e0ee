/*
 * Checks how positions follow entities that change or go away. A change hands back a fresh
 * position for the same handle and retires the old one. Removing a group retires its members'
 * positions too and drops it from the selection. Asking with a retired, zero or unknown position
 * throws StalePosition, while asking a query of the wrong kind throws HostMisuse. Handles stay
 * fixed throughout, so the drawing is read by handle to see each change.
 */
#include <functional>

#include "host_fixture.h"

namespace cad::host_test {
namespace {

using PositionsTest = HostTest;

// Every operation that returns a position for a changed entity.
TEST_F(PositionsTest, ChangingOperationsRetireTheOldPositionAndKeepTheHandle) {
  // Each case gets a new entity of its own: a group for the two attribute calls, and a line for
  // the others.
  const struct {
    const char* name;
    bool onGroup;
    std::function<Position(DrawingHost&, Position)> change;
  } cases[] = {
      {"setpencolor", false,
       [](DrawingHost& h, Position p) { return h.setpencolor(p, 255, 255, 0); }},
      {"rotateat", false, [](DrawingHost& h, Position p) { return h.rotateat(p, 0, 0, 90); }},
      {"setline", false, [](DrawingHost& h, Position p) { return h.setline(p, 1, 2, 3, 4); }},
      {"addgroupattribute", true,
       [](DrawingHost& h, Position p) { return h.addgroupattribute(p, "A", std::string("1")); }},
      {"setgroupattribute2", true,
       [](DrawingHost& h, Position p) { return h.setgroupattribute2(p, "A", std::string("2")); }},
  };
  for (const auto& c : cases) {
    const Handle handle = c.onGroup ? put(Group{}) : putLine({10, 0}, {20, 0});
    const Position old = host.positionOf(handle);
    const Position fresh = c.change(host, old);
    EXPECT_NE(fresh, old) << c.name;
    EXPECT_EQ(host.handleAt(fresh), handle) << c.name;
    EXPECT_EQ(host.getkind(fresh), c.onGroup ? kKindGroup : kKindLine) << c.name;
    // Using the retired position throws StalePosition, and its message names both the call and the
    // position number.
    try {
      host.getkind(old);
      ADD_FAILURE() << c.name << ": the old position still works";
    } catch (const StalePosition& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("getkind"), std::string::npos) << message;
      EXPECT_NE(message.find(std::to_string(old)), std::string::npos) << message;
    }
  }
}

TEST_F(PositionsTest, ChangesReachTheDrawing) {
  const Handle line = putLine({10, 0}, {20, 0});
  Position p = host.setpencolor(host.positionOf(line), 255, 255, 0);
  EXPECT_EQ(drawing.at(line).pen.color, (Color{255, 255, 0}));
  // Rotating (10,0)-(20,0) by 90 about the origin gives (0,10)-(0,20). p is replaced after each
  // call because each call retires the position it was given.
  p = host.rotateat(p, 0, 0, 90);
  double x1, y1, x2, y2;
  host.getline(p, x1, y1, x2, y2);
  EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0.0, 10.0, 0.0, 20.0}));
  p = host.setline(p, 1, 2, 3, 4);
  host.getline(p, x1, y1, x2, y2);
  EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{1.0, 2.0, 3.0, 4.0}));
}

TEST_F(PositionsTest, RotationTurnsTextsArcsAndGroupMembers) {
  const Handle text = put(FixedText{"A", {10, 0}, 30, 0, {}});
  const Handle arc = put(Arc{{10, 0}, 5, 0, 90});
  const Handle group = put(Group{});
  const Handle member = putMember(group, Line{{10, 0}, {20, 0}});
  // The text at (10,0) with angle 30 turns to (0,10) with angle 120. The arc from 0 to 90 turned
  // by 300 runs from 300 to 390, which is kept as 30. The group turned by 180 carries its member's
  // end (20,0) to (-20,0).
  host.rotateat(host.positionOf(text), 0, 0, 90);
  host.rotateat(host.positionOf(arc), 0, 0, 300);
  host.rotateat(host.positionOf(group), 0, 0, 180);
  const auto& t = std::get<FixedText>(drawing.at(text).shape);
  EXPECT_EQ(t.at, (Point{0, 10}));
  EXPECT_EQ(t.angle, 120);
  const auto& a = std::get<Arc>(drawing.at(arc).shape);
  EXPECT_EQ(a.startAngle, 300);
  EXPECT_EQ(a.endAngle, 30);
  EXPECT_EQ(std::get<Line>(drawing.at(member).shape).p2, (Point{-20, 0}));
}

TEST_F(PositionsTest, RemovedEntitiesAndTheirMembersLoseTheirPositions) {
  const Handle group = put(Group{});
  const Handle member = putMember(group, Line{{0, 0}, {1, 0}});
  const Position memberPosition = host.positionOf(member);
  // The group is selected first, so the check on the selection head afterwards shows that removal
  // also drops it from the selection.
  host.selectat(host.positionOf(group), true);
  host.removeat(host.positionOf(group));
  EXPECT_FALSE(drawing.contains(group));
  EXPECT_THROW(host.getkind(memberPosition), StalePosition);
  EXPECT_EQ(host.getselectheadposition(), 0);
}

TEST_F(PositionsTest, UnknownPositionsAndZeroAreRefused) {
  putLine({0, 0}, {1, 0});
  // Zero is what ends a walk, and it is refused as a position, as is 42, which was never handed
  // out.
  EXPECT_THROW(host.getkind(0), StalePosition);
  EXPECT_THROW(host.getkind(42), StalePosition);
  EXPECT_THROW(host.removeat(0), StalePosition);
}

TEST_F(PositionsTest, QueriesOfTheWrongKindAreMisuse) {
  // A circle's position given to the line and group calls, and a scalable text's position given to
  // the fixed-text call, are each misuse rather than a stale position.
  const Position circle = host.addcircle(0, 0, 5);
  const Position scalable = host.addscalabletext("A", 0, 0, 0, 0);
  double a, b, c, d;
  std::string text;
  std::int16_t origin;
  EXPECT_THROW(host.getline(circle, a, b, c, d), HostMisuse);
  EXPECT_THROW(host.setline(circle, a, b, c, d), HostMisuse);
  EXPECT_THROW(host.getfixedtext(scalable, text, a, b, c, origin), HostMisuse);
  EXPECT_THROW(host.getgroupcount(circle), HostMisuse);
}

}  // namespace
}  // namespace cad::host_test
