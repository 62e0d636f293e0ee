/*
 * Drives the host with a scripted user. selectstart takes the user's next queued answer,
 * getselectstatus reports it (1 for a pick, 0 for a cancel), and the picked entities are then
 * walked from getselectheadposition with getselectnextposition until 0. A member that is picked or
 * touched stands for its top-level group. An answer naming nothing known is a ScriptMismatch
 * unless the user can be asked again, in which case it is recorded as a refusal and the next
 * answer is taken. Point picks, point marks, prompts and the version also pass through the host.
 */
#include "host_fixture.h"

namespace cad::host_test {
namespace {

class SelectionTest : public HostTest {
 protected:
  // Returns the handles of the current selection in walk order, which lets a test compare the
  // whole selection at once.
  std::vector<Handle> selected() {
    return walk(host.getselectheadposition(),
                [&](Position p) { return host.getselectnextposition(p); });
  }
};

TEST_F(SelectionTest, PickedEntitiesKeepTheOrderGivenAndMembersNameTheirGroup) {
  const Handle a = putLine({0, 0}, {1, 0});
  const Handle group = put(Group{});
  const Handle member = putMember(group, Line{{0, 5}, {1, 5}});
  const Handle c = putLine({0, 9}, {1, 9});
  // The handles are given as c, member, a: that order is kept, and the member shows as its group.
  user.selectHandles({c, member, a});
  host.selectstart();
  EXPECT_EQ(host.getselectstatus(), 1);
  EXPECT_EQ(host.getselectstatus(), 1);  // answered once; the queue is empty now
  EXPECT_EQ(selected(), (std::vector<Handle>{c, group, a}));
  EXPECT_EQ(host.handleAt(host.getselecttailposition()), a);
  // A selection position is the entity's position for every other call.
  EXPECT_EQ(host.getselectheadposition(), host.positionOf(c));
}

TEST_F(SelectionTest, WindowTakesEntitiesLyingWhollyInsideInDrawingOrder) {
  put(Circle{{0, 0}, 20});  // reaches out of the window
  const Handle arc = put(Arc{{0, 0}, 10, 0, 90});
  const Handle line = putLine({-10, -10}, {10, -10});
  const Handle group = put(Group{});
  putMember(group, Line{{0, 0}, {5, 0}});
  putMember(group, Line{{0, 0}, {50, 0}});
  put(Group{});  // an empty group covers nothing and is never inside
  // The corners may be given in either order. The arc of radius 10 from 0 to 90 lies inside the
  // square from -10 to 10, and the line along y = -10 lies on its edge and is taken. The circle of
  // radius 20 reaches outside, and so does the group, whose second member runs to x = 50.
  user.selectWindow({10, 10}, {-10, -10});
  host.selectstart();
  EXPECT_EQ(host.getselectstatus(), 1);
  EXPECT_EQ(selected(), (std::vector<Handle>{arc, line}));
}

TEST_F(SelectionTest, CancelledAndEmptySelectionsLeaveNothingSelected) {
  const Handle a = putLine({0, 0}, {1, 0});
  // The earlier selection made with selectat is cleared by the cancel.
  host.selectat(host.positionOf(a), true);
  user.cancelSelection();
  host.selectstart();
  EXPECT_EQ(host.getselectstatus(), 0);
  EXPECT_EQ(host.getselectheadposition(), 0);
  // selectend leaves the status at 0.
  host.selectend();
  EXPECT_EQ(host.getselectstatus(), 0);

  // An empty pick is not a cancel: the status is 1, but there is nothing to walk.
  user.selectHandles({});
  host.selectstart();
  EXPECT_EQ(host.getselectstatus(), 1);
  EXPECT_EQ(host.getselectheadposition(), 0);
  EXPECT_EQ(host.getselecttailposition(), 0);
}

TEST_F(SelectionTest, UnknownHandleFromTheUserIsAScriptMismatch) {
  // Handle 77 was never put in the drawing. The mismatch surfaces when the status is read, not at
  // selectstart.
  user.selectHandles({77});
  host.selectstart();
  EXPECT_THROW(host.getselectstatus(), ScriptMismatch);
  user.touchHandle(77);
  EXPECT_THROW(host.gettouchprimitive(), ScriptMismatch);
}

TEST_F(SelectionTest, SelectAtAppendsAndRemovesSelectAllFalseEmpties) {
  const Handle a = putLine({0, 0}, {1, 0});
  const Handle b = putLine({0, 1}, {1, 1});
  host.selectat(host.positionOf(b), true);
  host.selectat(host.positionOf(a), true);
  // Selecting b again neither adds it twice nor moves it, so the order stays b, a.
  host.selectat(host.positionOf(b), true);
  EXPECT_EQ(selected(), (std::vector<Handle>{b, a}));
  host.selectat(host.positionOf(b), false);
  EXPECT_EQ(selected(), (std::vector<Handle>{a}));
  host.selectall(false);
  EXPECT_EQ(selected(), std::vector<Handle>{});
}

// A walk that asks for the next member first and then unselects the one it handled,
// with other members unselected and added on the way, still finds every next member.
TEST_F(SelectionTest, AWalkThatUnselectsAsItGoesFindsEveryNextMember) {
  std::vector<Handle> lines;
  for (int i = 0; i < 8; ++i) lines.push_back(putLine({0, double(i)}, {1, double(i)}));
  user.selectHandles(lines);
  host.selectstart();
  ASSERT_EQ(1, host.getselectstatus());
  const Handle extra = putLine({5, 0}, {6, 0});
  std::vector<Handle> visited;
  for (Position p = host.getselectheadposition(); p != 0;) {
    // The next position is fetched before p is unselected. lines[5], unselected ahead of the walk,
    // is skipped, and extra, selected during the walk, is reached at the end.
    const Position next = host.getselectnextposition(p);
    const Handle h = host.handleAt(p);
    visited.push_back(h);
    host.selectat(p, false);
    if (h == lines[2]) host.selectat(host.positionOf(lines[5]), false);  // one further on
    if (h == lines[3]) host.selectat(host.positionOf(extra), true);      // one at the end
    p = next;
  }
  EXPECT_EQ((std::vector<Handle>{lines[0], lines[1], lines[2], lines[3], lines[4], lines[6],
                                 lines[7], extra}),
            visited);
  EXPECT_EQ(0, host.getselectheadposition());
}

TEST_F(SelectionTest, TouchByPointTakesTheNearestTopLevelEntityWithinThePickTolerance) {
  drawing.scaleA = 10;  // tolerance 3 paper mm = 30 drawing units
  const Handle line = putLine({0, 0}, {100, 0});
  const Handle group = put(Group{});
  putMember(group, Line{{0, 40}, {100, 40}});
  user.touchPoint({50, 28});  // 28 from the line, 12 from the member
  // (50,5) is 5 from the line and 35 from the member, so it gives the line. (50,-31) is 31 from
  // the line, beyond the 30-unit tolerance, so it names nothing and throws ScriptMismatch.
  user.touchPoint({50, 5});
  user.touchPoint({50, -31});
  EXPECT_EQ(host.handleAt(host.gettouchprimitive()), group);
  EXPECT_EQ(host.handleAt(host.gettouchprimitive()), line);
  EXPECT_THROW(host.gettouchprimitive(), ScriptMismatch);
  // Touched entities are shown selected.
  EXPECT_EQ(selected(), (std::vector<Handle>{group, line}));
}

TEST_F(SelectionTest, TouchByHandleOfAMemberGivesItsGroup) {
  const Handle group = put(Group{});
  const Handle member = putMember(group, Line{{0, 0}, {1, 0}});
  user.touchHandle(member);
  EXPECT_EQ(host.handleAt(host.gettouchprimitive()), group);
}

TEST_F(SelectionTest, WholeDrawingWalkVisitsTopLevelEntitiesInOrder) {
  const Handle a = putLine({0, 0}, {1, 0});
  const Handle group = put(Group{});
  putMember(group, Line{{0, 0}, {1, 0}});
  const Handle c = put(Circle{{0, 0}, 1});
  // getcount counts top-level entities, so the member is left out: 3, not 4.
  EXPECT_EQ(host.getcount(), 3);
  EXPECT_EQ(walk(host.GetHeadPosition(), [&](Position p) { return host.getnextposition(p); }),
            (std::vector<Handle>{a, group, c}));
}

TEST_F(SelectionTest, PointPickAsksOncePerArming) {
  user.points.push_back({{3, 4}, {}});
  user.points.push_back({{7, 8}, {}});
  double x = 0, y = 0;
  // Arming with clearcursorpoint lets the first call ask the user for (3,4). A second call without
  // re-arming gives the same point again. After cancelcursorpoint the next call asks again and
  // takes (7,8).
  host.clearcursorpoint();
  EXPECT_EQ(host.getcursorpoint(x, y, true), 1);
  EXPECT_EQ((Point{x, y}), (Point{3, 4}));
  EXPECT_EQ(host.getcursorpoint(x, y, true), 1);
  EXPECT_EQ((Point{x, y}), (Point{3, 4}));
  host.cancelcursorpoint();
  EXPECT_EQ(host.getcursorpoint(x, y, false), 1);
  EXPECT_EQ((Point{x, y}), (Point{7, 8}));
}

TEST_F(SelectionTest, PointMarksStayOutOfTheDrawing) {
  // A point mark is kept by the host rather than in the drawing. It and the removal are reported
  // as notes to the user.
  host.addpointmark(1, 3, 4.5);
  ASSERT_EQ(host.pointMarks().size(), 1u);
  EXPECT_EQ(host.pointMarks()[0].at, (Point{3, 4.5}));
  EXPECT_EQ(drawing.size(), 0u);
  host.removeallpointmark();
  EXPECT_TRUE(host.pointMarks().empty());
  EXPECT_EQ(user.notes,
            (std::vector<std::string>{"point mark at (3, 4.5)", "point marks removed"}));
}

TEST_F(SelectionTest, PromptLineAndVersionGoThroughTheApplication) {
  drawing.hostVersion = "901";
  // The host serves as Application and as Document. setmessage passes each prompt, the empty one
  // included, to the user.
  Application& app = host;
  app.setmessage("選択して下さい");
  app.setmessage("");
  EXPECT_EQ(user.prompts, (std::vector<std::string>{"選択して下さい", ""}));
  EXPECT_EQ(app.getversion(), "901");
  EXPECT_EQ(&app.GetDoc(), static_cast<Document*>(&host));
}

}  // namespace
// A person who touches empty space or names an unknown entity is asked again.
TEST_F(SelectionTest, AnswersNamingNothingAreAskedAgainWhenTheUserCanRetry) {
  const Handle line = putLine({0, 0}, {10, 0});
  // With asksAgain set, the touch at (500,500) and handle 77 are each refused and recorded, and
  // the answer queued after each one, the line, is taken instead.
  user.asksAgain = true;
  user.touchPoint({500, 500});
  user.touchHandle(line);
  EXPECT_EQ(line, host.handleAt(host.gettouchprimitive()));
  user.selectHandles({77});
  user.selectHandles({line});
  host.selectstart();
  EXPECT_EQ(1, host.getselectstatus());
  EXPECT_EQ(line, host.handleAt(host.getselectheadposition()));
  EXPECT_EQ((std::vector<std::string>{"no entity within 3 of (500, 500)", "no entity with handle 77"}),
            user.refusals);
}

}  // namespace cad::host_test
