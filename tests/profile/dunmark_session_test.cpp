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

namespace dunmark {
namespace {

using cad::Drawing;
using cad::Line;
using cad::Point;

cad::testing::ScriptedRun RunDunmarkScript(Drawing& d, const std::string& script,
                                           cad::ProgramExtras* extras = nullptr) {
  return cad::testing::RunScripted(kProgram, DunmarkMain, &d, script, extras);
}

// The lines added after the map's ten entities, in drawing order.
std::vector<Line> ProfileLines(const Drawing& d) {
  std::vector<Line> lines;
  for (std::size_t i = 10; i < d.topLevel().size(); ++i) {
    if (const auto* line = std::get_if<Line>(&d.at(d.topLevel()[i]).shape)) lines.push_back(*line);
  }
  return lines;
}

std::string Transcript(const cad::testing::ScriptedRun& run) { return run.transcript; }

// The texts appear in the transcript in this order.
void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const auto& text : texts) {
    const std::size_t found = transcript.find(text, at);
    ASSERT_NE(std::string::npos, found) << "missing or out of order: " << text << "\n" << transcript;
    at = found + text.size();
  }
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
// profile runs from X0 + 30 - 20 to X0 + 10 - 20.
TEST(DunmarkSession, WalksFarthestFirstAndDrawsTheProfileAboutTheCl) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"102\"\nclick 次へ\n"
                                    "type Text1 \"101\"\ntick この線をＣＬにする\nclick 次へ\n"
                                    "type Text1 \"100\"\nclick 次へ\n"
                                    "point 1000,500\ntype Text1 \"95\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ((Point{1010, 7500}), lines[0].p1);
  EXPECT_EQ((Point{1000, 6500}), lines[0].p2);
  EXPECT_EQ((Point{1000, 6500}), lines[1].p1);
  EXPECT_EQ((Point{990, 5500}), lines[1].p2);
  EXPECT_EQ(d.modal.pen, d.at(d.topLevel()[10]).pen);
  EXPECT_EQ(testing::kCyan, d.at(1).pen);
  ExpectInOrder(Transcript(run),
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

TEST(DunmarkSession, HundredThenHundredFivePreFillsTheThirdBoxWithHundredTen) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"100\"\nclick 次へ\n"
                                    "type Text1 \"105\"\nclick 次へ\n"
                                    "click 次へ\npoint 0,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  // The box keeps 100 for the second contour (no step yet), then shows 110.000.
  ExpectInOrder(Transcript(run), {"action: click \"次へ\"", "action: type Text1 \"105\"",
                                  "action: click \"次へ\"", "Text1: text box text \"110.000\""});
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ((Point{-10, 5000}), lines[1].p1);  // 105 m at the second contour
  EXPECT_EQ((Point{-20, 10000}), lines[1].p2);  // the pre-filled 110 m taken
}

// Without a CL tick the farthest contour is the CL: the profile's right end is at X0.
// An emptied box skips its contour: the line joins its neighbours directly.
TEST(DunmarkSession, AnEmptyBoxIsSkippedAndWithoutATickTheFarthestIsTheCl) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"102\"\nclick 次へ\n"
                                    "type Text1 \"\"\nclick 次へ\n"
                                    "type Text1 \"100\"\nclick 次へ\n"
                                    "point 500,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ((Point{500, 2000}), lines[0].p1);
  EXPECT_EQ((Point{480, 0}), lines[0].p2);
}

// No positive elevation: the datum dialog shows 0.000 and 10000.000; an empty DL
// draws nothing, and the line gets its colour back.
TEST(DunmarkSession, NoPositiveElevationAndAnEmptyDlDrawNothing) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d, "touch #1\nselect #2 #3\nclick 次へ\nclick 次へ\npoint 0,0\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectInOrder(Transcript(run), {"Label2: label \"0.000\"", "Label4: label \"10000.000\""});
  ExpectMapUnchanged(d);
}

// Back once: the box shows the elevation already taken for the earlier contour, "戻る"
// is disabled again at the first, and the profile takes the corrected value.
TEST(DunmarkSession, BackShowsTheEarlierElevationAndTakesTheCorrection) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"102\"\nclick 次へ\n"
                                    "type Text1 \"101\"\nclick 戻る\n"
                                    "type Text1 \"103\"\nclick 次へ\n"
                                    "click 次へ\nclick 次へ\npoint 0,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectInOrder(Transcript(run), {"action: click \"戻る\"", "Text1: text box text \"102.000\"",
                                  "Command1: command button \"戻る\" disabled",
                                  "action: type Text1 \"103\"", "action: click \"次へ\"",
                                  "Text1: text box text \"101.000\"", "Command1: command button \"戻る\"\n"});
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ((Point{0, 3000}), lines[0].p1);
  EXPECT_EQ((Point{-10, 1000}), lines[0].p2);
  // 103 for the first, then 101 again for the second: the step is -2, so the third
  // box read 99.
  EXPECT_EQ((Point{-20, -1000}), lines[1].p2);
}

// One CL per run: the tick is taken once and the box disabled; a tick left on going
// back is taken by the next "次へ", for the contour it is then on.
TEST(DunmarkSession, TheClIsTakenOnceAndATickSurvivesGoingBack) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"102\"\nclick 次へ\nclick 次へ\n"
                                    "tick Check1\nclick 戻る\nclick 次へ\n"
                                    "click 次へ\npoint 0,0\ntype Text1 \"100\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectInOrder(Transcript(run), {"action: click \"戻る\"", "action: click \"次へ\"",
                                  "Check1: check box \"この線をＣＬにする\" not ticked disabled"});
  // Ticked on the third contour, taken on the second (20 from the line's start).
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(10, lines[0].p1.x);
  EXPECT_EQ(-10, lines[1].p2.x);
}

// A contour below sea level keeps its elevation when the user walks past it again.
TEST(DunmarkSession, ANegativeElevationSurvivesGoingBack) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #2 #3 #4\n"
                                    "type Text1 \"-2.5\"\nclick 次へ\nclick 戻る\n"
                                    "click 次へ\nclick 次へ\nclick 次へ\npoint 0,0\ntype Text1 \"-5\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectInOrder(Transcript(run), {"action: click \"戻る\"", "Text1: text box text \"-2.500\""});
  const std::vector<Line> lines = ProfileLines(d);
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ((Point{0, 2500}), lines[0].p1);
}

TEST(DunmarkSession, OutOfRangeNumbersAreRefusedAndCanBeCorrected) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #3\n"
                                    "type Text1 \"1e7\"\nclick 次へ\n"
                                    "ok \"標高は -1000000 から 1000000 までの値を入力して下さい。\"\n"
                                    "type Text1 \"100\"\nclick 次へ\npoint 0,0\n"
                                    "type Text1 \"1e999\"\nclick OK\n"
                                    "ok \"ＤＬは -1000000 から 1000000 までの値を入力して下さい。\"\n"
                                    "type Text1 \"90\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_TRUE(Contains(Transcript(run), "message box [Dunmark] 標高は")) << Transcript(run);
  EXPECT_TRUE(ProfileLines(d).empty());  // one crossing: a profile of one point
}

TEST(DunmarkSession, ACancelledOrEmptySelectionGivesTheLineItsColourBack) {
  for (const char* selection : {"select cancel", "select none"}) {
    Drawing d = testing::ContourMap();
    const auto run = RunDunmarkScript(d, std::string("touch #1\n") + selection + "\n");
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << selection << ": " << run.outcome.error;
    ExpectMapUnchanged(d);
    EXPECT_FALSE(Contains(Transcript(run), "dialog Form1")) << selection;
  }
}

TEST(DunmarkSession, AFirstPickThatIsNoLineEndsWithoutAMessage) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d, "touch #5\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectMapUnchanged(d);
  EXPECT_FALSE(Contains(Transcript(run), "message box")) << Transcript(run);
  EXPECT_FALSE(Contains(Transcript(run), "等高線")) << Transcript(run);
}

TEST(DunmarkSession, NoCrossingEndsWithAMessageAndTheLineInItsColour) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(
      d, "touch #1\nselect #9 #10\nok \"選択された等高線に仮想線と交わるものがありません。終了します。\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectMapUnchanged(d);
  EXPECT_TRUE(Contains(Transcript(run), "message box [Dunmark] 選択された等高線に")) << Transcript(run);
}

TEST(DunmarkSession, ClosingTheElevationDialogEndsWithNothingDrawn) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d, "touch #1\nselect #2 #3\ntype Text1 \"100\"\nclick 次へ\nclose Form1\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectMapUnchanged(d);
}

TEST(DunmarkSession, TheDatumDialogHasNoCloseButton) {
  Drawing d = testing::ContourMap();
  const auto run = RunDunmarkScript(d, "touch #1\nselect #2\nclick 次へ\npoint 0,0\nclose Form2\n");
  EXPECT_EQ(cad::kExitScript, run.outcome.status);
  EXPECT_TRUE(Contains(run.outcome.error, "has no close button")) << run.outcome.error;
}

TEST(DunmarkSession, WithoutAHostShowsTheOneMessage) {
  const auto run = cad::testing::RunScripted(kProgram, DunmarkMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_FALSE(Contains(run.transcript, kPromptVirtualLine));
}

TEST(DunmarkSession, TheCsvOptionGetsTheProfileWhenAsked) {
  Drawing d = testing::ContourMap();
  cad::ProgramExtras extras;
  extras.setValue(kCsvOption, "profile.csv");
  const auto run = RunDunmarkScript(d,
                                    "touch #1\nselect #3 #5\n"
                                    "type Text1 \"104\"\nclick 次へ\ntick Check1\ntype Text1 \"\"\nclick 次へ\n"
                                    "type Text1 \"100\"\nclick 次へ\npoint 0,0\nclick OK\n",
                                    &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ASSERT_EQ(1u, extras.outputs().count(kCsvOption));
  EXPECT_EQ(
      "CLからの距離(m),標高(m),X,Y\r\n"
      "0.010,104.000,65.000,0.000\r\n"
      "0.000,,55.000,0.000\r\n"
      "-0.045,100.000,10.000,0.000\r\n",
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
  const auto run = RunDunmarkScript(d, script, &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  std::vector<Line> lines;
  for (std::size_t i = before; i < d.topLevel().size(); ++i) lines.push_back(std::get<Line>(d.at(d.topLevel()[i]).shape));
  ASSERT_EQ(6u, lines.size());
  EXPECT_NEAR(166991.206, lines[0].p1.x, 1e-3);
  EXPECT_EQ(-30000 + 11000, lines[0].p1.y);
  EXPECT_EQ(-30000 + 13000, lines[1].p1.y);
  EXPECT_EQ((Point{100000, -30000 + 11000}), lines[3].p1);
  EXPECT_NEAR(28732.420, lines[5].p2.x, 1e-3);
  EXPECT_EQ(-30000 + 5000, lines[5].p2.y);

  const std::string csv = extras.outputs().at(kCsvOption);
  EXPECT_EQ(8, std::count(csv.begin(), csv.end(), '\n')) << csv;
  EXPECT_TRUE(Contains(csv, "\r\n0.000,106.000,100004.169,52500.116\r\n")) << csv;
}

}  // namespace
}  // namespace dunmark
