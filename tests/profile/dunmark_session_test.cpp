// Dunmark run end to end: the contour map, a session script, the drawing afterwards,
// the transcript and the CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/files/drawing_file.h"
#include "profile/datum_dialog.h"
#include "profile/dunmark_program.h"
#include "profile/dunmark_texts.h"
#include "tests/profile/contour_fixture.h"
#include "tests/support/scripted_session.h"
#include "tests/support/transcript_order.h"

namespace dunmark {
namespace {

using cad::Drawing;
using cad::Line;
using cad::Point;
using cad::testing::ExpectInOrder;
using Chain = std::vector<Point>;

// The points that the lines drawn after the first `before` entities join, in drawing
// order; each line must start where the one before ended.
Chain ChainOf(const Drawing& d, std::size_t before) {
  Chain chain;
  for (std::size_t i = before; i < d.topLevel().size(); ++i) {
    const Line& line = std::get<Line>(d.at(d.topLevel()[i]).shape);
    if (chain.empty()) chain.push_back(line.p1);
    EXPECT_EQ(chain.back(), line.p1) << "line " << i << " does not go on from the one before";
    chain.push_back(line.p2);
  }
  return chain;
}

// A run on the contour map: its outcome and transcript, the drawing afterwards, and
// the chain of the profile.
struct MapRun {
  Drawing drawing = testing::ContourMap();
  cad::testing::ScriptedRun run;
  Chain chain;
};

MapRun RunOnMap(const std::string& script, cad::ProgramExtras* extras = nullptr) {
  MapRun r;
  r.run = cad::testing::RunScripted(kProgram, DunmarkMain, &r.drawing, script, extras);
  r.chain = ChainOf(r.drawing, 10);
  return r;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The map is as it was: ten entities, the measuring line cyan again.
void ExpectMapUnchanged(const Drawing& d) {
  EXPECT_EQ(10u, d.size());
  EXPECT_EQ(testing::kCyan, d.at(1).pen);
}

// Contours at 30, 10 and 20 are walked 30, 20, 10; the CL is the one at 20, so the
// profile runs from X0 + 30 - 20 to X0 + 10 - 20. Every caption as shown.
TEST(DunmarkSession, WalksFarthestFirstAndDrawsTheProfileAboutTheCl) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"102\"\nclick 次へ\n"
      "type Text1 \"101\"\ntick この線をＣＬにする\nclick 次へ\ntype Text1 \"100\"\nclick 次へ\n"
      "point 1000,500\ntype Text1 \"95\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  EXPECT_EQ((Chain{{1010, 7500}, {1000, 6500}, {990, 5500}}), r.chain);
  EXPECT_EQ(r.drawing.modal.pen, r.drawing.at(r.drawing.topLevel()[10]).pen);
  EXPECT_EQ(testing::kCyan, r.drawing.at(1).pen);
  ExpectInOrder(r.run.transcript,
                {"prompt: 測定位置の仮想線を選択して下さい", "prompt: 等高線を選択してください。",
                 "dialog Form1 \"標高設定\" shown", "Label1: label \"ＥＬ\"", "Text1: text box text \"\"",
                 "Label2: label \"ｍ\"", "Check1: check box \"この線をＣＬにする\" not ticked",
                 "Command1: command button \"戻る\" disabled", "Command2: command button \"次へ\"",
                 "dialog Form1 hidden", "prompt: 記入位置を指定して下さい", "point (1000, 500)",
                 "note: point mark at (1000, 500)", "dialog Form2 \"ＤＬ設定\" shown",
                 "Label1: label \"最高標高\"", "Label2: label \"102.000\"", "Label3: label \"最低標高\"",
                 "Label4: label \"100.000\"", "Label5: label \"ＤＬ＝\"", "Text1: text box text \"\"",
                 "Command1: command button \"OK\""});
}

// The box keeps 100 for the second contour (no step yet), then shows 110.000, which
// the third takes.
TEST(DunmarkSession, HundredThenHundredFivePreFillsTheThirdBoxWithHundredTen) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"100\"\nclick 次へ\ntype Text1 \"105\"\n"
      "click 次へ\nclick 次へ\npoint 0,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectInOrder(r.run.transcript, {"action: click \"次へ\"", "action: type Text1 \"105\"",
                                   "action: click \"次へ\"", "Text1: text box text \"110.000\""});
  EXPECT_EQ((Chain{{0, 0}, {-10, 5000}, {-20, 10000}}), r.chain);
}

// Without a CL tick the farthest contour is the CL: the profile's right end is at X0.
// An emptied box skips its contour: the line joins its neighbours directly.
TEST(DunmarkSession, AnEmptyBoxIsSkippedAndWithoutATickTheFarthestIsTheCl) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"102\"\nclick 次へ\ntype Text1 \"\"\nclick 次へ\n"
      "type Text1 \"100\"\nclick 次へ\npoint 500,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  EXPECT_EQ((Chain{{500, 2000}, {480, 0}}), r.chain);
}

// No positive elevation: the datum dialog shows 0.000 and 10000.000; an empty DL
// draws nothing, and the line gets its colour back.
TEST(DunmarkSession, NoPositiveElevationAndAnEmptyDlDrawNothing) {
  const MapRun r = RunOnMap("touch #1\nselect #2 #3\nclick 次へ\nclick 次へ\npoint 0,0\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectInOrder(r.run.transcript, {"Label2: label \"0.000\"", "Label4: label \"10000.000\""});
  ExpectMapUnchanged(r.drawing);
}

// Back once: the box shows the elevation already taken for the earlier contour, "戻る"
// is disabled again at the first, and the profile takes the corrected value. 103 for
// the first, then 101 again for the second make a step of -2: the third box reads 99.
TEST(DunmarkSession, BackShowsTheEarlierElevationAndTakesTheCorrection) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"102\"\nclick 次へ\ntype Text1 \"101\"\n"
      "click 戻る\ntype Text1 \"103\"\nclick 次へ\nclick 次へ\nclick 次へ\npoint 0,0\n"
      "type Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectInOrder(r.run.transcript,
                {"action: click \"戻る\"", "Text1: text box text \"102.000\"",
                 "Command1: command button \"戻る\" disabled", "action: type Text1 \"103\"",
                 "action: click \"次へ\"", "Text1: text box text \"101.000\"",
                 "Command1: command button \"戻る\"\n", "Text1: text box text \"99.000\""});
  EXPECT_EQ((Chain{{0, 3000}, {-10, 1000}, {-20, -1000}}), r.chain);
}

// One CL per run: the tick is taken once and the box disabled; a tick left on going
// back is taken by the next "次へ", for the contour it is then on (the second, 20
// from the line's start).
TEST(DunmarkSession, TheClIsTakenOnceAndATickSurvivesGoingBack) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"102\"\nclick 次へ\nclick 次へ\ntick Check1\n"
      "click 戻る\nclick 次へ\nclick 次へ\npoint 0,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectInOrder(r.run.transcript, {"action: click \"戻る\"", "action: click \"次へ\"",
                                   "Check1: check box \"この線をＣＬにする\" not ticked disabled"});
  EXPECT_EQ((Chain{{10, 2000}, {0, 2000}, {-10, 2000}}), r.chain);
}

// A contour below sea level keeps its elevation when the user walks past it again.
TEST(DunmarkSession, ANegativeElevationSurvivesGoingBack) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #2 #3 #4\ntype Text1 \"-2.5\"\nclick 次へ\nclick 戻る\nclick 次へ\n"
      "click 次へ\nclick 次へ\npoint 0,0\ntype Text1 \"-5\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectInOrder(r.run.transcript, {"action: click \"戻る\"", "Text1: text box text \"-2.500\""});
  EXPECT_EQ((Chain{{0, 2500}, {-10, 2500}, {-20, 2500}}), r.chain);
}

TEST(DunmarkSession, OutOfRangeNumbersAreRefusedAndCanBeCorrected) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #3\ntype Text1 \"1e7\"\nclick 次へ\n"
      "ok \"標高は -1000000 から 1000000 までの値を入力して下さい。\"\n"
      "type Text1 \"100\"\nclick 次へ\npoint 0,0\ntype Text1 \"1e999\"\nclick OK\n"
      "ok \"ＤＬは -1000000 から 1000000 までの値を入力して下さい。\"\n"
      "type Text1 \"90\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  EXPECT_TRUE(Contains(r.run.transcript, "message box [Dunmark] 標高は")) << r.run.transcript;
  EXPECT_TRUE(r.chain.empty());  // one crossing: a profile of one point
}

TEST(DunmarkSession, ACancelledOrEmptySelectionGivesTheLineItsColourBack) {
  for (const char* selection : {"select cancel", "select none"}) {
    const MapRun r = RunOnMap(std::string("touch #1\n") + selection + "\n");
    ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << selection << ": " << r.run.outcome.error;
    ExpectMapUnchanged(r.drawing);
    EXPECT_FALSE(Contains(r.run.transcript, "dialog Form1")) << selection;
  }
}

TEST(DunmarkSession, AFirstPickThatIsNoLineEndsWithoutAMessage) {
  const MapRun r = RunOnMap("touch #5\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectMapUnchanged(r.drawing);
  EXPECT_FALSE(Contains(r.run.transcript, "message box")) << r.run.transcript;
  EXPECT_FALSE(Contains(r.run.transcript, "等高線")) << r.run.transcript;
}

TEST(DunmarkSession, NoCrossingEndsWithAMessageAndTheLineInItsColour) {
  const MapRun r = RunOnMap(
      "touch #1\nselect #9 #10\nok \"選択された等高線に仮想線と交わるものがありません。終了します。\"\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectMapUnchanged(r.drawing);
  EXPECT_TRUE(Contains(r.run.transcript, "message box [Dunmark] 選択された等高線に")) << r.run.transcript;
}

TEST(DunmarkSession, ClosingTheElevationDialogEndsWithNothingDrawn) {
  const MapRun r = RunOnMap("touch #1\nselect #2 #3\ntype Text1 \"100\"\nclick 次へ\nclose Form1\n");
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ExpectMapUnchanged(r.drawing);
}

TEST(DunmarkSession, TheDatumDialogHasNoCloseButton) {
  const MapRun r = RunOnMap("touch #1\nselect #2\nclick 次へ\npoint 0,0\nclose Form2\n");
  EXPECT_EQ(cad::kExitScript, r.run.outcome.status);
  EXPECT_TRUE(Contains(r.run.outcome.error, "has no close button")) << r.run.outcome.error;
}

TEST(DunmarkSession, WithoutAHostShowsTheOneMessage) {
  const auto run = cad::testing::RunScripted(kProgram, DunmarkMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_FALSE(Contains(run.transcript, kPromptVirtualLine));
}

// Crossings at 65 and 55 (the circle) and 10; the CL is the one at 55, skipped.
TEST(DunmarkSession, TheCsvOptionGetsTheProfileWhenAsked) {
  cad::ProgramExtras extras;
  extras.setValue(kCsvOption, "profile.csv");
  const MapRun r = RunOnMap(
      "touch #1\nselect #3 #5\ntype Text1 \"104\"\nclick 次へ\ntick Check1\ntype Text1 \"\"\n"
      "click 次へ\ntype Text1 \"100\"\nclick 次へ\npoint 0,0\nclick OK\n",
      &extras);
  ASSERT_EQ(cad::kExitOk, r.run.outcome.status) << r.run.outcome.error;
  ASSERT_EQ(1u, extras.outputs().count(kCsvOption));
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "CLからの距離(m),標高(m),図面x(m),図面y(m)\r\n"
      "0.010,104.000,0.065,0.000\r\n"
      "0.000,,0.055,0.000\r\n"
      "-0.045,100.000,0.010,0.000\r\n",
      extras.outputs().at(kCsvOption));
}

// Seven crossings (the 108 m ring twice), the arc at x = 100004.169 marked CL and
// placed at X0 = 100000, DL 95: six lines from 106 m on the right to 100 m on the left.
TEST(DunmarkExample, TheExampleSessionDrawsTheProfileAndItsCsv) {
  const std::filesystem::path folder = std::filesystem::path(SUITE_SOURCE_DIR) / "examples/profile";
  Drawing d = cad::readDrawingFile(folder / "contour_map.json");
  const std::size_t before = d.size();
  std::ifstream in(folder / "ground_profile.session");
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  cad::ProgramExtras extras;
  extras.setValue(kCsvOption, "ground_profile.csv");
  const auto run = cad::testing::RunScripted(kProgram, DunmarkMain, &d, script, &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const Chain chain = ChainOf(d, before);
  ASSERT_EQ(7u, chain.size());
  EXPECT_NEAR(166991.206, chain[0].x, 1e-3);
  const double y[] = {106, 108, 108, 106, 104, 102, 100};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(-30000 + (y[i] - 95) * 1000, chain[i].y) << i;
  EXPECT_EQ(100000, chain[3].x);
  EXPECT_NEAR(28732.420, chain[6].x, 1e-3);

  const std::string csv = extras.outputs().at(kCsvOption);
  EXPECT_EQ(0u, csv.find("\xEF\xBB\xBF" "CLからの距離(m),")) << csv;
  EXPECT_EQ(8, std::count(csv.begin(), csv.end(), '\n')) << csv;
  EXPECT_TRUE(Contains(csv, "\r\n0.000,106.000,100.004,52.500\r\n")) << csv;
}

}  // namespace
}  // namespace dunmark
