// The data check: which groups each mode lists on each host version, what the check
// window shows, discarding, and the way back to the main window.
#include "bar_bending/data_check.h"

#include <gtest/gtest.h>

#include "common/records/bar_record_names.h"
#include "tests/bar_bending/hosted_run.h"
#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

using namespace pellick::testing;
using cad::Attribute;

std::vector<Attribute> Record(const char* symbol, std::int16_t n1, std::int16_t n2,
                              const char* diameter, bool average, const char* symbol2,
                              std::int16_t welds, std::size_t keep = 9) {
  // The nine attributes follow the record order read by the creation tests. 本数 is always 4 and 長さ
  // always 1680.
  std::vector<Attribute> a = {{"種別記号", std::string(symbol)}, {"種別数字1", n1},
                              {"種別数字2", n2},                 {"本数", std::int16_t{4}},
                              {"鉄筋径", std::string(diameter)}, {"長さ", std::int16_t{1680}},
                              {"平均長", average},                {"種別記号2", std::string(symbol2)},
                              {"圧接個数", welds}};
  // keep below 9 drops the trailing attributes, modelling shorter records such as the seven- and
  // six-attribute groups.
  a.resize(keep);
  return a;
}

// S1, a plain group, S12-4, an old seven-attribute A3, a six-attribute group, a
// group whose first attribute is another, and a line.
cad::Drawing CheckDrawing(const char* version) {
  cad::Drawing d;
  d.hostVersion = version;
  const auto addGroup = [&d](cad::Handle h, std::vector<Attribute> attributes) {
    d.add({h, 0, {}, cad::Group{{}, std::move(attributes)}});
    d.addToGroup(h, {h + 100, 0, kRedBar, cad::Line{{0, double(h)}, {100, double(h)}}});
  };
  // The welds of 2 are expected to show as "(2)" in the check window.
  addGroup(80, Record("S", 1, 0, "D13", false, "", 2));
  addGroup(81, {});
  addGroup(82, Record("S", 12, 4, "D16", true, "L", 0));
  addGroup(83, Record("A", 3, 0, "D16", false, "", 0, 7));
  addGroup(84, Record("B", 5, 0, "D16", false, "", 0, 6));
  std::vector<Attribute> other = Record("C", 6, 0, "D16", false, "", 0);
  // Swapping the first two attributes puts 種別数字1 first, so this group is not listed in any case.
  std::swap(other[0], other[1]);
  addGroup(85, other);
  d.add({86, 0, kRedBar, cad::Line{{0, 0}, {1, 1}}});
  return d;
}

// The run keeps host positions; they are turned into handles so the expectations can name groups.
std::vector<cad::Handle> Listed(HostedRun& hosted) {
  std::vector<cad::Handle> handles;
  for (cad::Position p : hosted.run().barList) handles.push_back(hosted.host().handleAt(p));
  return handles;
}

TEST(ScanBars, WhatEachModeListsOnEachHostVersion) {
  const struct {
    const char* version;
    bool range;
    std::vector<cad::Handle> listed;
  } cases[] = {
      {"1000", false, {80, 82, 83}},
      {"901", false, {80, 82, 83}},
      {"1000", true, {80, 82, 83}},
      // Six attributes report 7 on 901: enough for the range test.
      {"901", true, {80, 82, 83, 84}},
  };
  for (const auto& c : cases) {
    cad::Drawing d = CheckDrawing(c.version);
    // Range mode acknowledges the prompt and selects in descending handle order. All mode needs no
    // script.
    HostedRun hosted(d, c.range ? "ok \"チェック範囲を指示して下さい\"\nselect #86 #85 #84 #83 #82 #81 #80\n"
                                : "");
    PellickRun& run = hosted.run();
    run.checkMode.show();
    // Option 0 is range and option 1 is whole drawing; the chosen one is set to 1.
    run.checkMode(kModeOptions, c.range ? 0 : 1).setValue(1);
    ScanBars(run);
    std::vector<cad::Handle> expected = c.listed;
    // In range mode the list follows selection order, which is descending here.
    if (c.range) std::reverse(expected.begin(), expected.end());  // selection order
    EXPECT_EQ(expected, Listed(hosted)) << c.version << (c.range ? " range" : " all");
    EXPECT_FALSE(run.checkMode.visible());
    EXPECT_TRUE(run.checkWindow.visible());
    EXPECT_EQ("", run.checkMode(kScanStatus).caption);
  }
}

TEST(ShowBar, ShowsEachRecordLikeItsLabelAndFinishesAfterTheLast) {
  cad::Drawing d = CheckDrawing("1000");
  HostedRun hosted(d, "");
  PellickRun& run = hosted.run();
  run.checkMode.show();
  run.checkMode(kModeOptions, 1).setValue(1);
  ScanBars(run);
  cad::Form& w = run.checkWindow;
  const struct {
    cad::Handle group;
    const char *symbol, *mark, *diameter, *symbol2, *welds;
    bool average;
  } shown[] = {{80, "S", "1", "D13", "", "(2)", false},
               {82, "S", "12-4", "D16", "L", "", true},
               {83, "A", "3", "D16", "", "", false}};
  for (const auto& bar : shown) {
    // Only the shown group is selected while its record is on screen.
    EXPECT_EQ(std::vector<cad::Handle>{bar.group}, hosted.Selected());  // highlighted
    EXPECT_EQ(bar.symbol, w(kCheckSymbol).caption);
    EXPECT_EQ(bar.mark, w(kCheckMark).caption);
    EXPECT_EQ("4", w(kCheckCount).caption);
    EXPECT_EQ(bar.diameter, w(kCheckDiameter).caption);
    EXPECT_EQ("1680", w(kCheckLength).caption);
    EXPECT_EQ(bar.symbol2, w(kCheckSymbol2).caption) << bar.mark;
    EXPECT_EQ(bar.welds, w(kCheckWelds).caption) << bar.mark;
    EXPECT_EQ(bar.average, w(kCheckAverage).visible) << bar.mark;
    EXPECT_EQ(kListShown, w(kCheckMarker).text());
    NextBar(run);
  }
  // Past the last bar the check window closes, the main window returns, the marker clears and
  // nothing stays selected.
  EXPECT_FALSE(w.visible());
  EXPECT_TRUE(run.mainWindow.visible());
  EXPECT_EQ("", w(kCheckMarker).text());
  EXPECT_TRUE(hosted.Selected().empty());
}

TEST(DiscardBar, DissolvesTheGroupAndKeepsItsMembers) {
  cad::Drawing d = CheckDrawing("1000");
  HostedRun hosted(d, "");
  PellickRun& run = hosted.run();
  run.checkMode.show();
  run.checkMode(kModeOptions, 1).setValue(1);
  ScanBars(run);
  NextBar(run);
  DiscardBar(run);  // S12-4, the group in the middle of the list
  EXPECT_FALSE(d.contains(82));
  EXPECT_EQ(0, d.parentOf(182));
  EXPECT_EQ("A", run.checkWindow(kCheckSymbol).caption);  // the others stay listed
  // Discarding 83, the last listed bar, ends the check. Group 80 was passed over earlier, so it
  // stays.
  DiscardBar(run);
  EXPECT_FALSE(d.contains(83));
  EXPECT_EQ(0, d.parentOf(183));
  EXPECT_TRUE(run.mainWindow.visible());
  EXPECT_FALSE(run.checkWindow.visible());
  EXPECT_TRUE(d.contains(80));
}

// A bar group and a line, checked by range and in the whole drawing: the host calls
// of the scan, of showing the bar and of going on past the last one.
TEST(ScanBars, HostCallsInOrderInEachMode) {
  for (const bool range : {true, false}) {
    cad::Drawing d;
    d.add({80, 0, {}, cad::Group{{}, Record("S", 1, 0, "D13", false, "", 2)}});
    d.addToGroup(80, {81, 0, kRedBar, cad::Line{{0, 0}, {100, 0}}});
    d.add({86, 0, kRedBar, cad::Line{{0, 0}, {1, 1}}});
    HostedRun hosted(d, range ? "ok \"チェック範囲を指示して下さい\"\nselect #86 #80\n" : "");
    PellickRun& run = hosted.run();
    run.checkMode.show();
    run.checkMode(kModeOptions, range ? 0 : 1).setValue(1);
    // Calls are cleared here, so only the scan and one NextBar are compared.
    hosted.clearCalls();
    ScanBars(run);
    NextBar(run);

    std::vector<std::string> expected;
    if (range) {
      // The range walk goes from head #86 to tail #80. The line (kind 1) is skipped; the group
      // (kind 1024) is checked for nine attributes and its first one.
      expected = {"box(0, [] チェック範囲を指示して下さい) -> 1",
                  "selectstart()",
                  "getselectstatus() -> 1",
                  "getselectheadposition() -> #86",
                  "getselecttailposition() -> #80",
                  "getkind(#86) -> 1",
                  "getselectnextposition(#86) -> #80",
                  "getkind(#80) -> 1024",
                  "getgroupattributecount(#80) -> 9",
                  "getgroupattribute(#80, 0) -> 種別記号=\"S\""};
    } else {
      // The whole-drawing walk follows next positions until 0. The version is asked only after a
      // group shows nine attributes.
      expected = {"getcount() -> 2",
                  "GetHeadPosition() -> #80",
                  "getkind(#80) -> 1024",
                  "getgroupattributecount(#80) -> 9",
                  "getversion() -> 1000",
                  "getgroupattribute(#80, 0) -> 種別記号=\"S\"",
                  "getnextposition(#80) -> #86",
                  "getkind(#86) -> 1",
                  "getnextposition(#86) -> 0"};
    }
    // In both modes the scan then clears the selection, swaps Form4 for Form5, highlights #80 and
    // reads the nine attributes by name.
    expected.insert(expected.end(),
                    {"selectall(false)", "hidden Form4", "shown Form5", "selectat(#80, true)"});
    // The record S1, 4 of D13 at 1680, not averaged, no second symbol, 2 welds.
    const char* const texts[] = {"S", "1", "0", "4", "D13", "1680", "0", "", "2"};
    for (std::size_t i = 0; i < cad::kBarRecordAttributes.size(); ++i) {
      expected.push_back(std::string("getgroupattribute2(#80, ") + cad::kBarRecordAttributes[i] +
                         ") -> \"" + texts[i] + "\"");
    }
    // NextBar past the only bar deselects it, shows the main window and hides the check window.
    expected.insert(expected.end(), {"selectat(#80, false)", "shown Form1", "hidden Form5"});
    EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()))
        << (range ? "range" : "all");
  }
}

TEST(DataCheck, ARangeWithoutAnyBarGroupIsReported) {
  cad::Drawing d = HookDrawing();
  // A window around the first line's dimension and the note: the bar group itself
  // reaches beyond it.
  const auto run = RunPellick(d, kCreateHook +
                                     "click データチェック\nclick チェック開始\n"
                                     "ok \"チェック範囲を指示して下さい\"\n"
                                     "select window -100,-100 1100,500\n"
                                     "ok \"チェックする加工図データが見つかりませんでした。\"\n" +
                                     kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(std::string::npos, run.transcript.find("dialog Form5")) << run.transcript;
  // Form4 opens with the range option chosen and the whole-drawing option not chosen.
  ExpectInOrder(run.transcript, {"dialog Form4 \"チェック方法\" shown",
                                 "Option1(0): option button \"範囲指定してチェックする\" chosen",
                                 "Option1(1): option button \"全要素をチェックする\" not chosen",
                                 "Command1: command button \"チェック開始\"",
                                 "dialog Form4 hidden", "dialog Form1 \"加工図作成\" shown"});
  EXPECT_EQ(1u, BarGroups(d).size());
}

}  // namespace
}  // namespace pellick
