// Start-up, the main window, the About box and the ways the program ends.
#include <gtest/gtest.h>

#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

using namespace pellick::testing;

// The main window must be shown and its four buttons listed before the click on the last of them
// appears in the transcript, and the run must end with the normal exit status.
TEST(MainMenu, ShowsItsFourButtonsAndEndsOnExit) {
  cad::Drawing d = HookDrawing();
  // On failure the outcome's error text is streamed into the message, so the report shows why the
  // session ended.
  const auto run = RunPellick(d, kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectInOrder(run.transcript, {"dialog Form1 \"加工図作成\" shown",
                                 "Command1: command button \"データ作成\"",
                                 "Command2: command button \"データ修正\"",
                                 "Command3: command button \"データチェック\"",
                                 "Command4: command button \"終了\"", "action: click \"終了\""});
}

// A plain click on the main window comes first; counting the About box's shown line at exactly one
// proves that this click opened nothing and the shift-click did.
TEST(MainMenu, TheAboutBoxOpensOnlyWithShiftHeld) {
  cad::Drawing d = HookDrawing();
  const auto run = RunPellick(d, "click Form1\nshiftclick Form1\nclick Form2.OK\nclose Form1\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(1u, Occurrences(run.transcript, "dialog Form2 \"加工図作成について\" shown"));
  ExpectInOrder(run.transcript, {"action: click Form1", "action: shiftclick Form1",
                                 "dialog Form2 \"加工図作成について\" shown",
                                 "Command1: command button \"OK\"", "dialog Form2 hidden"});
}

TEST(MainMenu, ClosingTheMainWindowEndsTheProgramNormally) {
  cad::Drawing d = HookDrawing();
  const auto run = RunPellick(d, "close Form1\n");
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
}

// The close buttons of the dialogs lead back to the main window without writing.
TEST(MainMenu, ClosingADialogReturnsToTheMainWindow) {
  cad::Drawing d = HookDrawing();
  const auto run = RunPellick(d, kCreateHook + "click データ作成\nselect #5\nclose Form3\n"
                                 "click データチェック\nclose Form4\n"
                                 "click データチェック\nchoose 全要素をチェックする\nclick チェック開始\n"
                                 "close Form5\n" + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(1u, BarGroups(d).size());
  // Counted over the whole session, the hook script included; the ordered check below ties one
  // showing to each of the three dialog closes.
  EXPECT_EQ(5u, Occurrences(run.transcript, "dialog Form1 \"加工図作成\" shown"));
  ExpectInOrder(run.transcript, {"action: close Form3", "dialog Form1 \"加工図作成\" shown",
                                 "action: close Form4", "dialog Form1 \"加工図作成\" shown",
                                 "action: close Form5", "dialog Form1 \"加工図作成\" shown"});
}

// With a null host the program must stop at its one message box: the status is the program-ended
// one, not the normal exit, and Form1 never appears.
TEST(MainMenu, WithoutAHostShowsTheOneMessageAndNoWindow) {
  const auto run = cad::testing::RunScripted(kProgram, PellickMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ(std::string::npos, run.transcript.find("dialog Form1")) << run.transcript;
}

}  // namespace
}  // namespace pellick
