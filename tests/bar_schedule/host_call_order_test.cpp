// The host calls of Morvik in the order it makes them: the selection walk with the
// reading of each bar group, and every step of drawing a schedule (layers, pens, text
// sizes, lines and texts with their points and alignment codes).
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

#include "bar_schedule/column_layout.h"
#include "bar_schedule/draw_schedule.h"
#include "bar_schedule/run_command.h"
#include "common/user/scripted_user.h"
#include "tests/bar_schedule/bar_group_fixture.h"
#include "tests/support/recording_host.h"

namespace morvik {
namespace {

using Calls = std::vector<std::string>;

struct RecordedHost {
  explicit RecordedHost(const std::string& scriptText = "")
      : script(scriptText),
        user(script, "test.session", false, console),
        host(drawing, user),
        doc(host, calls) {}

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
  Calls calls;
  cad::testing::RecordingHost doc;
};

// Each member is handled before the next is asked for; the tail ends the walk; only
// groups are read, in the order count, attribute 0, the named attributes, and the
// last two only for a full record; no prompt and no selectend.
TEST(CollectRecords, WalksTheSelectionAndReadsEachGroupInOrder) {
  RecordedHost h("select #1 #2 #4 #6 #8\n");
  h.drawing.add({0, 0, {}, cad::Line{{0, 0}, {10, 0}}});                      // #1
  testing::AddBar(h.drawing, testing::Bar("S", 12, 3, 24, "D19", 2750, true, "R", 2));  // #2
  std::vector<cad::Attribute> renamed = testing::Attributes(testing::Bar("A", 1));
  renamed[0].name = "記号";
  renamed.resize(7);
  testing::AddGroup(h.drawing, renamed);  // #4
  std::vector<cad::Attribute> six = testing::Attributes(testing::Bar("B", 1));
  six.resize(6);
  testing::AddGroup(h.drawing, six);  // #6
  testing::BarFields old = testing::Bar("K", 1, 0, 16, "D13", 1200);
  old.full = false;
  testing::AddBar(h.drawing, old);  // #8
  MorvikRun run(cad::HostConnection{h.doc, h.doc}, h.user);

  CollectRecords(run);

  const Calls expected = {
      "selectstart()",
      "getselectstatus() -> 1",
      "getselectheadposition() -> #1",
      "getselecttailposition() -> #8",
      "getkind(#1) -> 1",
      "getselectnextposition(#1) -> #2",
      "getkind(#2) -> 1024",
      "getgroupattributecount(#2) -> 9",
      "getgroupattribute(#2, 0) -> 種別記号=\"S\"",
      "getgroupattribute2(#2, 種別数字1) -> \"12\"",
      "getgroupattribute2(#2, 種別数字2) -> \"3\"",
      "getgroupattribute2(#2, 本数) -> \"24\"",
      "getgroupattribute2(#2, 鉄筋径) -> \"D19\"",
      "getgroupattribute2(#2, 長さ) -> \"2750\"",
      "getgroupattribute2(#2, 平均長) -> \"-1\"",
      "getversion() -> 1000",
      "getgroupattribute2(#2, 種別記号2) -> \"R\"",
      "getgroupattribute2(#2, 圧接個数) -> \"2\"",
      "getselectnextposition(#2) -> #4",
      "getkind(#4) -> 1024",
      "getgroupattributecount(#4) -> 7",
      "getgroupattribute(#4, 0) -> 記号=\"A\"",
      "getselectnextposition(#4) -> #6",
      "getkind(#6) -> 1024",
      "getgroupattributecount(#6) -> 6",
      "getselectnextposition(#6) -> #8",
      "getkind(#8) -> 1024",
      "getgroupattributecount(#8) -> 7",
      "getgroupattribute(#8, 0) -> 種別記号=\"K\"",
      "getgroupattribute2(#8, 種別数字1) -> \"1\"",
      "getgroupattribute2(#8, 種別数字2) -> \"0\"",
      "getgroupattribute2(#8, 本数) -> \"16\"",
      "getgroupattribute2(#8, 鉄筋径) -> \"D13\"",
      "getgroupattribute2(#8, 長さ) -> \"1200\"",
      "getgroupattribute2(#8, 平均長) -> \"0\"",
      "getversion() -> 1000",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(h.calls));
  ASSERT_EQ(2u, run.records.size());
  EXPECT_EQ(2u, run.detectedSymbols.size());
}

// The final status is not looked at: a selection finished empty and a cancelled one
// both have no head, and nothing is read.
TEST(CollectRecords, AnEmptyOrCancelledSelectionReadsNothing) {
  struct Case {
    const char* answer;
    const char* status;
  };
  for (const Case c : {Case{"select none\n", "1"}, Case{"select cancel\n", "0"}}) {
    RecordedHost h(c.answer);
    testing::AddBar(h.drawing, testing::Bar("S", 1));
    MorvikRun run(cad::HostConnection{h.doc, h.doc}, h.user);
    CollectRecords(run);
    const Calls expected = {"selectstart()", std::string("getselectstatus() -> ") + c.status,
                            "getselectheadposition() -> 0", "getselecttailposition() -> 0"};
    EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(h.calls)) << c.answer;
    EXPECT_TRUE(run.records.empty()) << c.answer;
  }
}

ScheduleRecord Rec(const char* symbol, std::int16_t n1, std::int16_t n2, const char* symbol2,
                   const char* diameter, std::int16_t length, std::int16_t count, bool average,
                   std::int16_t welds) {
  ScheduleRecord r;
  r.symbol = symbol;
  r.number1 = n1;
  r.number2 = n2;
  r.symbol2 = symbol2;
  r.diameter = diameter;
  r.length = length;
  r.count = count;
  r.average = average;
  r.welds = welds;
  return r;
}

// Two marks at scale 2 from (100, 200), traditional wording; the text slot is named
// otherwise, so texts go on the layer current at the start (3). x boundaries 100, 130,
// 160, 210, 240, 290, 340, 400, 450; anchors a(1) 106, a(2) 145, a(3) 204, a(4) 234,
// a(5) 265, a(6) 334, a(7) 394, a(8) 444; the mark number at 109.5.
TEST(DrawSchedule, EveryStepInOrder) {
  RecordedHost h;
  h.drawing.layers[6000] = cad::Layer{"D-MTR"};
  h.drawing.layers[6010] = cad::Layer{"D-MTR-FRAM"};
  h.drawing.layers[6510] = cad::Layer{"TEXT"};
  h.drawing.modal.layer = 3;
  const std::vector<ScheduleRecord> records = {
      Rec("S", 1, 0, "R", "D13", 2500, 12, true, 2), Rec("S", 12, 3, "R", "D13", 1000, 3, true, 0),
      Rec("F", 1, 0, "", "D10", 100, 1, false, 5)};

  DrawSchedule(h.doc, BuildColumnLayout(2, 100), 200, records, false, "2,SR,F");

  const Calls setline = {"setmodalpenwidth(2)", "setmodalpenstyle(0)", "setmodalpencolor(0, 255, 255)"};
  const Calls setoutline = {"setmodalpenwidth(3)", "setmodalpenstyle(0)",
                            "setmodalpencolor(255, 255, 255)"};
  const Calls settext = {"setmodalpenwidth(2)", "setmodalpenstyle(0)", "setmodalpencolor(0, 255, 0)"};
  const std::string normal = "setmodalfixedtextsize(3.5, 3.5, 0, 0)";
  const std::string small = "setmodalfixedtextsize(2.5, 2.5, 0, 0)";
  const std::string frame = "setmodallayer(6010)";
  const std::string text = "setmodallayer(3)";
  Calls expected;
  const auto add = [&expected](std::initializer_list<Calls> parts) {
    for (const Calls& part : parts) expected.insert(expected.end(), part.begin(), part.end());
  };
  const auto rule = [](int y) {
    return "addline(100, " + std::to_string(y) + ", 450, " + std::to_string(y) + ")";
  };
  const auto columnLines = [](int top, int bottom) {
    Calls lines;
    for (int x : {130, 160, 210, 240, 290, 340, 400}) {
      lines.push_back("addline(" + std::to_string(x) + ", " + std::to_string(top) + ", " +
                      std::to_string(x) + ", " + std::to_string(bottom) + ")");
    }
    return lines;
  };

  // 1-2: layers, the title grouped with its order.
  add({{"getsysmodallayer() -> 3", "getlayerdata(6000) -> \"D-MTR\"",
        "getlayerdata(6010) -> \"D-MTR-FRAM\"", "getlayerdata(6510) -> \"TEXT\"",
        "selectall(false)", "setmodalfixedtextsize(7, 7, 2, 0)", frame},
       setoutline,
       {"setmodallayer(6000)", "addfixedtext(\"鉄筋重量表\", 100, 202, 0, 0) -> #1",
        "selectat(#1, true)", "packs() -> #2", "addgroupattribute(#2, 作図順, \"2,SR,F\") -> #2",
        "selectall(false)"}});
  // 3-5: the header row and its column lines.
  add({{normal}, setline, {frame, rule(186), text}, settext,
       {"addfixedtext(\"種　別\", 115, 187, 0, 1)", "addfixedtext(\"径\", 145, 187, 0, 1)",
        "addfixedtext(\"長　さ\", 185, 187, 0, 1)", "addfixedtext(\"本　数\", 225, 187, 0, 1)",
        "addfixedtext(\"単位重量\", 265, 187, 0, 1)", "addfixedtext(\"一本当り重量\", 315, 187, 0, 1)",
        "addfixedtext(\"重　量\", 370, 187, 0, 1)", "addfixedtext(\"摘　要\", 425, 187, 0, 1)", normal,
        frame},
       setline, columnLines(200, 186)});
  // 6: mark SR, two rows; the second repeats the diameter and the average remark.
  add({{frame}, setline, {rule(172), text}, settext,
       {normal, "addfixedtext(\"S\", 106, 173, 0, 0)", small, "addfixedtext(\" 1\", 109.5, 173, 0, 0)",
        "addfixedtext(\" R\", 109.5, 178, 0, 0)", normal, "addfixedtext(\"D13\", 145, 173, 0, 1)",
        "addfixedtext(2500, 204, 173, 0, 2)", "addfixedtext(12, 234, 173, 0, 2)",
        "addfixedtext(\" 0.995\", 265, 173, 0, 1)", "addfixedtext(\"2.49\", 334, 173, 0, 2)",
        "addfixedtext(\"30\", 394, 173, 0, 2)", normal, text, "addfixedtext(\"(平均長)\", 444, 173, 0, 2)",
        text, small, "addfixedtext(\"(24)\", 444, 180, 0, 2)"}});
  add({{frame}, setline, {rule(158), text}, settext,
       {normal, "addfixedtext(\"S\", 106, 159, 0, 0)", small, "addfixedtext(\"12-3\", 109.5, 159, 0, 0)",
        "addfixedtext(\" R\", 109.5, 164, 0, 0)", normal, "addfixedtext(\"〃\", 145, 159, 0, 1)",
        "addfixedtext(1000, 204, 159, 0, 2)", "addfixedtext(3, 234, 159, 0, 2)",
        "addfixedtext(\"〃\", 265, 159, 0, 1)", "addfixedtext(\"1.00\", 334, 159, 0, 2)",
        "addfixedtext(\"3\", 394, 159, 0, 2)", normal, text, "addfixedtext(\"(　〃　)\", 444, 159, 0, 2)"}});
  add({{frame}, setline, columnLines(186, 158), {normal, frame, rule(144), text}, settext,
       {"addfixedtext(33, 394, 145, 0, 2)", frame}, setline, {rule(130)}});
  // 6: mark F, its column lines from the blank row down.
  add({{frame}, setline, {rule(116), text}, settext,
       {normal, "addfixedtext(\"F\", 106, 117, 0, 0)", small, "addfixedtext(\" 1\", 109.5, 117, 0, 0)",
        normal, "addfixedtext(\"D10\", 145, 117, 0, 1)", "addfixedtext(100, 204, 117, 0, 2)",
        "addfixedtext(1, 234, 117, 0, 2)", "addfixedtext(\" 0.560\", 265, 117, 0, 1)",
        "addfixedtext(\"0.06\", 334, 117, 0, 2)", "addfixedtext(\"1\", 394, 117, 0, 2)", text, small,
        "addfixedtext(\"(5)\", 444, 124, 0, 2)"}});
  add({{frame}, setline, columnLines(130, 116), {normal, frame, rule(102), text}, settext,
       {"addfixedtext(1, 394, 103, 0, 2)", frame}, setline, {rule(88)}});
  // 7: totals thickest first, joints padded to the grand count's width.
  add({{frame}, setline, {rule(74), text}, settext,
       {text, normal, "addfixedtext(\"合計\", 204, 75, 0, 2)", "addfixedtext(\"D13\", 234, 75, 0, 2)",
        "addfixedtext(\"33 kg\", 334, 75, 0, 2)", "addfixedtext(\"(24)\", 338.8, 75, 0, 0)", frame},
       setline, {rule(74)}, settext,
       {text, normal, "addfixedtext(\"合計\", 204, 61, 0, 2)", "addfixedtext(\"D10\", 234, 61, 0, 2)",
        "addfixedtext(\"1 kg\", 334, 61, 0, 2)", "addfixedtext(\"( 5)\", 338.8, 61, 0, 0)", frame},
       setline, {rule(60)}, settext});
  // 8-11: grand total, two empty rows, the outer frame.
  add({{text, normal, "addfixedtext(\"総重量\", 204, 47, 0, 2)", "addfixedtext(\"34 kg\", 334, 47, 0, 2)",
        "addfixedtext(\"(29)\", 338.8, 47, 0, 0)", frame},
       setline, {rule(46), rule(32), frame}, setoutline,
       {"addline(100, 200, 450, 200)", "addline(100, 18, 450, 18)", "addline(100, 200, 100, 18)",
        "addline(450, 200, 450, 18)", "selectall(false)"}});
  // Every line and text after the title's group is a new entity: the host numbers
  // them on from #3 in the order they are drawn.
  cad::Handle next = 3;
  for (std::string& call : expected) {
    const bool drawn = call.starts_with("addline(") || call.starts_with("addfixedtext(");
    if (drawn && call.find(" -> ") == std::string::npos) call += " -> #" + std::to_string(next++);
  }

  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(h.calls));
}

}  // namespace
}  // namespace morvik
