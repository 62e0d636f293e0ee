// Brenlow run end to end: a small drawing, a session script, the drawing afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/files/drawing_file.h"
#include "leader_lines/leader_line_command.h"
#include "tests/support/scripted_session.h"
#include "tests/support/transcript_order.h"

namespace brenlow {
namespace {

using cad::Arrow;
using cad::Drawing;
using cad::Entity;
using cad::Line;
using cad::Pen;
using cad::Point;

// The cyan pen marks the virtual line. Later tests compare against its colour to see that the line
// got its own colour back after being highlighted.
const Pen kCyan{{0, 255, 255}, 1, 0};
const Pen kRed{{255, 0, 0}, 1, 0};

// Virtual line #1 along the x axis; bars #2..#4 cross it at x = 30, 10, 20; #5 runs
// parallel, #6 is a circle across it, #7 a text, #8 a line beyond its end.
Drawing MakeDrawing() {
  Drawing d;
  d.add({1, 0, kCyan, Line{{0, 0}, {100, 0}}});
  d.add({2, 0, kRed, Line{{30, -10}, {30, 10}}});
  d.add({3, 0, kRed, Line{{10, -10}, {10, 10}}});
  d.add({4, 0, kRed, Line{{20, -10}, {20, 10}}});
  d.add({5, 0, kRed, Line{{0, 5}, {100, 5}}});
  d.add({6, 0, kRed, cad::Circle{{50, 0}, 3}});
  d.add({7, 0, kRed, cad::FixedText{"D13", {60, 2}, 0, 0, {}}});
  // #8 lies at x = 200, past the line's end at 100, so it crosses nothing.
  d.add({8, 0, kRed, Line{{200, -10}, {200, 10}}});
  return d;
}

// Collects the arrows in top-level order, so index i is the i-th arrow drawn.
std::vector<Entity> Arrows(const Drawing& d) {
  std::vector<Entity> out;
  for (cad::Handle h : d.topLevel()) {
    if (std::holds_alternative<Arrow>(d.at(h).shape)) out.push_back(d.at(h));
  }
  return out;
}

using cad::testing::ExpectInOrder;

cad::testing::ScriptedRun RunBrenlow(Drawing& d, const std::string& script) {
  // The drawing is passed by pointer so the test can inspect it after the run. A null pointer
  // stands for no host.
  return cad::testing::RunScripted(kProgram, BrenlowMain, &d, script);
}

TEST(BrenlowSession, DrawsTheArrowChainFarthestFirstAndDeletesTheLine) {
  Drawing d = MakeDrawing();
  // (5, 1) is nearer (0, 0), so the root is the first end. Seven members are selected, but only
  // three arrows are expected, from the bars at 30, 10 and 20.
  const auto run = RunBrenlow(d, "touch #1\npoint 5,1\nselect #2 #3 #4 #5 #6 #7 #8\nyes \"仮想線を削除しますか？\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const auto arrows = Arrows(d);
  ASSERT_EQ(3u, arrows.size());
  // The arrows run from the farthest bar (30) to the next one, ending at the root (0, 0).
  const Point expected[3][2] = {{{30, 0}, {20, 0}}, {{20, 0}, {10, 0}}, {{10, 0}, {0, 0}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& arrow = std::get<Arrow>(arrows[i].shape);
    EXPECT_EQ(expected[i][0], arrow.from) << i;
    EXPECT_EQ(expected[i][1], arrow.to) << i;
    EXPECT_EQ(3, arrow.kind);
    EXPECT_EQ((Pen{{0, 255, 0}, 2, 0}), arrows[i].pen);
  }
  EXPECT_FALSE(d.contains(1));
  EXPECT_EQ((Pen{{0, 255, 0}, 2, 0}), d.modal.pen);
  // The prompts must appear in this order: pick the line, pick the root end, select the bars, then
  // the delete question.
  ExpectInOrder(run.transcript, {kPromptVirtualLine, kPromptRootEnd, kPromptBars, kAskDelete});
  EXPECT_NE(std::string::npos, run.transcript.find("[鉄筋]")) << run.transcript;
}

TEST(BrenlowSession, RootsAtTheSecondEndAndKeepsTheLineInItsOwnColourOnNo) {
  Drawing d = MakeDrawing();
  // (99, 0) is nearer (100, 0), so the root is the second end. Measured from there, #3 at x = 10
  // (90 away) is farthest, then #2 at 30 (70 away). That gives 10→30 and then 30→100.
  const auto run = RunBrenlow(d, "touch 50,0.5\npoint 99,0\nselect #2 #3\nno\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const auto arrows = Arrows(d);
  ASSERT_EQ(2u, arrows.size());
  EXPECT_EQ((Point{10, 0}), std::get<Arrow>(arrows[0].shape).from);
  EXPECT_EQ((Point{30, 0}), std::get<Arrow>(arrows[0].shape).to);
  EXPECT_EQ((Point{30, 0}), std::get<Arrow>(arrows[1].shape).from);
  EXPECT_EQ((Point{100, 0}), std::get<Arrow>(arrows[1].shape).to);
  // Answering no keeps #1, and it is back in cyan rather than its highlight colour.
  ASSERT_TRUE(d.contains(1));
  EXPECT_EQ(kCyan.color, d.at(1).pen.color);
}

TEST(BrenlowSession, ABarThroughTheRootGivesAZeroLengthArrow) {
  Drawing d = MakeDrawing();
  // #9 crosses the line at the root (0, 0), at distance zero from it.
  d.add({9, 0, kRed, Line{{0, -10}, {0, 10}}});
  const auto run = RunBrenlow(d, "touch #1\npoint 0,0\nselect #9\nyes\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto arrows = Arrows(d);
  ASSERT_EQ(1u, arrows.size());
  EXPECT_EQ((Point{0, 0}), std::get<Arrow>(arrows[0].shape).from);
  EXPECT_EQ((Point{0, 0}), std::get<Arrow>(arrows[0].shape).to);
}

TEST(BrenlowSession, NothingCrossingStillAsksTheDeleteQuestion) {
  Drawing d = MakeDrawing();
  // None of #5 to #8 gives an arrow, yet the delete question is still asked. Answering no keeps
  // the line.
  const auto run = RunBrenlow(d, "touch #1\npoint 0,0\nselect #5 #6 #7 #8\nno \"仮想線を削除しますか？\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_TRUE(Arrows(d).empty());
  EXPECT_EQ(kCyan.color, d.at(1).pen.color);
}

TEST(BrenlowSession, ANonLineEndsWithTheMessageAndTheDrawingUnchanged) {
  Drawing d = MakeDrawing();
  // Touching the circle ends the run after the message. The status is still kExitOk and all eight
  // entities remain.
  const auto run = RunBrenlow(d, "touch #6\nok \"選択された要素が直線でないので終了します\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(8u, d.size());
  EXPECT_TRUE(Arrows(d).empty());
  ExpectInOrder(run.transcript, {kPromptVirtualLine, kNotALine, "prompt cleared"});
}

// A cancelled or empty bar selection ends the run; the line gets its colour back and
// the root mark goes, so the drawing is as it was.
TEST(BrenlowSession, ACancelledOrEmptySelectionLeavesTheDrawingAsItWas) {
  // Both a cancelled and an empty selection end the run before the delete question is ever asked.
  for (const char* selection : {"select cancel", "select none"}) {
    Drawing d = MakeDrawing();
    const auto run = RunBrenlow(d, std::string("touch #1\npoint 0,0\n") + selection + "\n");
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << selection << ": " << run.outcome.error;
    EXPECT_TRUE(Arrows(d).empty()) << selection;
    EXPECT_EQ(kCyan.color, d.at(1).pen.color) << selection;
    EXPECT_EQ(std::string::npos, run.transcript.find(kAskDelete)) << selection;
  }
}

TEST(BrenlowSession, WithoutAHostShowsTheOneMessageAndFails) {
  // With no drawing there is no host. The only output is the message, and the status is
  // kExitProgramEnded, not kExitOk.
  const auto run = cad::testing::RunScripted(kProgram, BrenlowMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ(std::string::npos, run.transcript.find(kPromptVirtualLine));
}

TEST(BrenlowSession, AScriptThatDoesNotFitStopsWithItsLine) {
  Drawing d = MakeDrawing();
  // The second script line answers with a selection where the program asks for the root point. The
  // run stops with kExitScript, and the error names that line.
  const auto run = RunBrenlow(d, "touch #1\nselect #2\n");
  EXPECT_EQ(cad::kExitScript, run.outcome.status);
  EXPECT_NE(std::string::npos, run.outcome.error.find("test.session:2")) << run.outcome.error;
}

TEST(BrenlowExample, TheExampleSessionDrawsSixArrowsToTheRightEnd) {
  // SUITE_SOURCE_DIR comes from the build and points at the source tree holding the example files.
  const std::filesystem::path folder = std::filesystem::path(SUITE_SOURCE_DIR) / "examples/leader_lines";
  Drawing d = cad::readDrawingFile(folder / "bar_arrangement.json");
  std::ifstream in(folder / "leader_arrows.session");
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto run = RunBrenlow(d, script);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const auto arrows = Arrows(d);
  ASSERT_EQ(6u, arrows.size());
  // Farthest bar (x = 150) first; the last arrow ends at the root (1300, 460).
  EXPECT_DOUBLE_EQ(150, std::get<Arrow>(arrows[0].shape).from.x);
  // The root of the example is (1300, 460), and the sixth and last arrow ends there.
  EXPECT_EQ((Point{1300, 460}), std::get<Arrow>(arrows[5].shape).to);
  EXPECT_FALSE(d.contains(20));
}

}  // namespace
}  // namespace brenlow
