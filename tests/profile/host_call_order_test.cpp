// The host calls of a whole Dunmark run in the order it makes them: the highlight
// moving with the elevation walk, the insertion point, the profile lines and the
// measuring line's colour given back.
#include <gtest/gtest.h>

#include <sstream>

#include "common/app/session.h"
#include "common/host/drawing_host.h"
#include "common/host/host_errors.h"
#include "common/user/scripted_user.h"
#include "profile/dunmark_program.h"
#include "tests/profile/contour_fixture.h"
#include "tests/support/recording_host.h"

namespace dunmark {
namespace {

std::vector<std::string> RecordedRun(const std::string& script) {
  cad::Drawing drawing = testing::ContourMap();
  std::istringstream input(script);
  std::ostringstream console;
  cad::ScriptedUser user(input, "test.session", false, console);
  cad::DrawingHost host(drawing, user);
  std::vector<std::string> calls;
  cad::testing::RecordingHost doc(host, calls);
  cad::testing::RecordingUser recordingUser(user, calls);
  cad::ProgramExtras extras;
  try {
    RunDunmark(cad::HostConnection{doc, doc}, recordingUser, extras);
  } catch (const cad::EndProgram&) {
  }
  return calls;
}

// Contours at 30 (#2) and 20 (#4) selected with the measuring line itself and a line
// crossing nothing (#10): each member is counted against the line (line first),
// fetched when it crosses, and unselected; the line itself is only unselected. Then
// "次へ", back once, "次へ" twice.
TEST(DunmarkHostCalls, TheHighlightFollowsTheWalkAndTheRunEndsWithTheLinesAndTheColour) {
  const std::vector<std::string> calls =
      RecordedRun("touch #1\nselect #2 #1 #10 #4\ntype Text1 \"102\"\nclick 次へ\nclick 戻る\nclick 次へ\n"
                  "type Text1 \"101\"\nclick 次へ\npoint 7,8\ntype Text1 \"100\"\nclick OK\n");
  const std::vector<std::string> expected = {
      "setmessage(測定位置の仮想線を選択して下さい)",
      "gettouchprimitive() -> #1",
      "getkind(#1) -> 1",
      "getline(#1)",
      "getpencolor(#1)",
      "setpencolor(#1, 255, 255, 0) -> #1",
      "selectat(#1, false)",
      "setmessage(等高線を選択してください。)",
      "selectstart()",
      "getselectstatus() -> 1",
      "getselectheadposition() -> #2",
      "getselecttailposition() -> #4",
      "getselectnextposition(#2) -> #1",
      "getintersectionpointcount(#1, #2) -> 1",
      "getintersectionpoints(1)",
      "selectat(#2, false)",
      "getselectnextposition(#1) -> #10",
      "selectat(#1, false)",
      "getselectnextposition(#10) -> #4",
      "getintersectionpointcount(#1, #10) -> 0",
      "selectat(#10, false)",
      "getintersectionpointcount(#1, #4) -> 1",
      "getintersectionpoints(1)",
      "selectat(#4, false)",
      "removeallpointmark()",
      "selectall(false)",
      "selectat(#2, true)",
      "shown Form1",
      "selectat(#2, false)",
      "selectat(#4, true)",
      "selectat(#4, false)",
      "selectat(#2, true)",
      "selectat(#2, false)",
      "selectat(#4, true)",
      "hidden Form1",
      "setmessage(記入位置を指定して下さい)",
      "clearcursorpoint()",
      "getcursorpoint(true) -> 1",
      "clearcursorpoint()",
      "addpointmark(1, 7, 8)",
      "shown Form2",
      "addline(7, 2008, -3, 1008) -> #11",
      "setpencolor(#1, 0, 255, 255) -> #1",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(calls));
}

}  // namespace
}  // namespace dunmark
