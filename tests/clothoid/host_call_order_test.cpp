// The host calls of one OK in the order Quellin makes them: the origin pick, the marks,
// each line selected as it is drawn, the group and its attributes, the clearing of the
// selection, the joining lines between, and the tangent arcs.
#include <gtest/gtest.h>

#include <sstream>

#include "clothoid/clothoid_dialog.h"
#include "clothoid/ok_command.h"
#include "common/forms/event_loop.h"
#include "common/user/scripted_user.h"
#include "tests/support/recording_host.h"

namespace quellin {
namespace {

using Calls = std::vector<std::string>;

struct Recorded {
  explicit Recorded(const std::string& scriptText)
      : script(scriptText),
        user(script, "test.session", false, console),
        host(drawing, user),
        doc(host, calls),
        run(doc, user) {
    BuildClothoidDialog(run);
    run.forms.form1.show();
  }

  void act(cad::DialogAction::Verb verb, const std::string& target, const std::string& arg = {}) {
    cad::DialogAction action;
    action.verb = verb;
    action.target = target;
    action.argument = arg;
    cad::applyDialogAction({&run.forms.form1}, action);
  }

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
  Calls calls;
  cad::testing::RecordingHost doc;
  QuellinRun run;
};

// The operation names of the calls, in order.
Calls Operations(const Calls& calls) {
  Calls out;
  for (const std::string& call : calls) out.push_back(call.substr(0, call.find('(')));
  return out;
}

// The calls that select, group, write attributes and pick.
Calls Bookkeeping(const Calls& calls) {
  Calls out;
  for (const std::string& call : calls) {
    for (const char* name : {"select", "packs", "addgroupattribute", "getcursorpoint"}) {
      if (call.rfind(name, 0) == 0) out.push_back(call);
    }
  }
  return out;
}

// Egg piece 50 → 100 m in steps of 20 (four points), "左曲り", chained lines with marks,
// the outer width line with joining lines, grouped, tangent arcs with centre lines.
TEST(HostCallOrder, EggPieceWithChainedLinesMarksAndAnOuterWidthLine) {
  using V = cad::DialogAction::Verb;
  Recorded r("ok\npoint 0,0\n");
  r.act(V::Tick, "Check1");
  r.act(V::Type, "Text2", "200");
  r.act(V::Pick, "Combo1", "左曲り");
  r.act(V::Tick, "Check2");
  r.act(V::Type, "Text5", "10");
  r.act(V::Tick, "Check4");
  r.act(V::Type, "Text8", "20");
  r.act(V::Pick, "Combo2", "連続直線");
  r.act(V::Tick, "Check7");

  RunOkCommand(r.run);

  const Calls widthPoint = {"addmark2", "addline", "addline", "selectat"};
  Calls expected = {"clearcursorpoint", "getcursorpoint", "clearcursorpoint",
                    "addmark2", "addmark2", "addmark2", "addmark2",
                    "addline", "selectat", "addline", "selectat", "addline", "selectat",
                    "packs", "addgroupattribute", "addgroupattribute", "addgroupattribute",
                    "addgroupattribute", "selectall",
                    "addmark2", "addline"};  // the first width point: no line to it yet
  for (int k = 1; k < 4; ++k) expected.insert(expected.end(), widthPoint.begin(), widthPoint.end());
  for (const char* call : {"packs", "addgroupattribute", "addgroupattribute", "addgroupattribute",
                           "addgroupattribute", "addgroupattribute", "selectall",
                           "addarc", "addline", "addarc",    // at the end: R, centre, R + width
                           "addarc", "addline", "addarc"}) {  // at the start: R1, ...
    expected.push_back(call);
  }
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(Operations(r.calls)));

  EXPECT_EQ(cad::testing::Lines({
                "getcursorpoint(true) -> 1",
                "selectat(#5, true)",
                "selectat(#6, true)",
                "selectat(#7, true)",
                "packs() -> #8",
                "addgroupattribute(#8, A, 100) -> #8",
                "addgroupattribute(#8, R1, 200) -> #8",
                "addgroupattribute(#8, R2, 100) -> #8",
                "addgroupattribute(#8, L, 50) -> #8",
                "selectall(false)",
                "selectat(#13, true)",
                "selectat(#16, true)",
                "selectat(#19, true)",
                "packs() -> #20",
                "addgroupattribute(#20, A(CL), 100) -> #20",
                "addgroupattribute(#20, R1(CL), 200) -> #20",
                "addgroupattribute(#20, R2(CL), 100) -> #20",
                "addgroupattribute(#20, KAEでの幅員, 5) -> #20",
                "addgroupattribute(#20, KEEでの幅員, 10) -> #20",
                "selectall(false)",
            }),
            cad::testing::Lines(Bookkeeping(r.calls)));
  EXPECT_TRUE(r.run.forms.form1.visible());
}

// Without grouping nothing is packed, but the selection is still cleared after each line.
TEST(HostCallOrder, UngroupedSplineIsSelectedAndTheSelectionCleared) {
  using V = cad::DialogAction::Verb;
  Recorded r("cancel\n");
  r.act(V::Untick, "Check8");
  r.act(V::Untick, "Check5");
  r.act(V::Tick, "Check3");

  RunOkCommand(r.run);

  EXPECT_EQ(cad::testing::Lines({"addpolyline2(101, 2) -> #1", "selectat(#1, true)",
                                 "selectall(false)", "addpolyline2(101, 2) -> #2",
                                 "selectat(#2, true)", "selectall(false)"}),
            cad::testing::Lines(r.calls));
}

}  // namespace
}  // namespace quellin
