// Whole sessions of the programs played through the window, headless: the drawing
// saved afterwards is the one the equivalent session script gives, and the window's
// transcript replays as a session script to the same drawing.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include "bar_bending/pellick_program.h"
#include "bar_schedule/morvik_program.h"
#include "leader_lines/leader_line_command.h"
#include "tests/window/example_session.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"

namespace cad {
namespace {

using testing::ExampleScript;
using testing::ExampleSession;
using testing::kExamples;
using testing::WindowDriver;
using testing::WindowSession;
using WaitKind = window::WaitKind;

// The driver calls only queue steps; nothing runs until runAndCompare starts the program and feeds
// the queue in order. Each then() runs its lambda once the program reaches that kind of wait.
TEST_F(WindowSession, BrenlowLeaderArrowsByMouseGiveTheScriptsDrawing) {
  ExampleSession session("leader_lines/bar_arrangement.json");
  WindowDriver& driver = session.driver;
  // These two picks match the script's "touch 700,420" and "point 1290,455", so the mouse and
  // script runs pick the same points.
  driver.touch({700, 420});
  driver.point({1290, 455});
  driver.then(WaitKind::Selection, "look at the picked line and the root mark", [&] {
    EXPECT_EQ("鉄筋要素を選択してください。", driver.mainWindow().prompt().toStdString());
    driver.view().zoomToFit();
    testing::screenshot("brenlow_main_window", driver.mainWindow());
  });
  driver.selectWindow({100, 50}, {1140, 560});
  driver.then(WaitKind::MessageBox, "look at the question", [&] {
    testing::screenshot("brenlow_delete_question", *driver.user().messageBoxShown());
  });
  driver.answer("Yes");
  // The person's actions are taken one step at a time: the look steps above answer
  // nothing, so each is followed by its own wait.
  session.runAndCompare(brenlow::kProgram, brenlow::BrenlowMain,
                        "touch 700,420\npoint 1290,455\nselect window 100,50 1140,560\nyes\n");
  const Drawing& drawing = session.drawing;
  // Counts only top-level entities whose shape holds an Arrow. Six arrows are expected after the
  // run.
  EXPECT_EQ(6, std::count_if(drawing.topLevel().begin(), drawing.topLevel().end(), [&](Handle h) {
              return std::holds_alternative<Arrow>(drawing.at(h).shape);
            }));
}

// The expected drawing comes from the session file, not an inline script.
TEST_F(WindowSession, MorvikGivenOrderByMouseGivesTheScriptsDrawing) {
  ExampleSession session("bar_schedule/bar_groups.json");
  WindowDriver& driver = session.driver;
  driver.then(WaitKind::Dialog, "look at the main window", [&] {
    testing::screenshot("morvik_form1", *driver.user().dialogWindow("Form1"));
  });
  driver.clickBackground("Form1", Qt::ShiftModifier);
  driver.then(WaitKind::Dialog, "look at the About box", [&] {
    // An ASSERT inside the lambda returns only from the lambda on failure, so the screenshot after
    // it is skipped when Form2 is absent.
    ASSERT_NE(driver.user().dialogWindow("Form2"), nullptr);
    testing::screenshot("morvik_form2", *driver.user().dialogWindow("Form2"));
  });
  driver.click("Form2.Command1");
  driver.click("Form1.Option1(1)");
  driver.click("Form1.Command1");
  driver.selectWindow({-500, -2000}, {20000, 7000});
  // Detected marks: Command1(0) S, (1) F, (2) HR, (3) HL, (4) B, (5) K.
  driver.then(WaitKind::Dialog, "look at the order dialog", [&] {
    auto* order = driver.widget<QPushButton>("Form3.Command3");
    ASSERT_NE(order, nullptr);
    EXPECT_FALSE(order->isEnabled());
    EXPECT_EQ("HR", driver.widget<QPushButton>("Form3.Command1(2)")->text().toStdString());
    EXPECT_TRUE(driver.widget<QPushButton>("Form3.Command2(0)")->isHidden());
  });
  // Chooses S, B, F, K, HR and leaves HL (mark 3) unchosen. Command1(0) becomes disabled once
  // used, and the second slot, Command2(1), shows "B", the second choice.
  for (int mark : {0, 4, 1, 5, 2}) driver.click("Form3.Command1(" + std::to_string(mark) + ")");
  driver.then(WaitKind::Dialog, "look at the order so far", [&] {
    EXPECT_FALSE(driver.widget<QPushButton>("Form3.Command1(0)")->isEnabled());
    EXPECT_EQ("B", driver.widget<QPushButton>("Form3.Command2(1)")->text().toStdString());
    EXPECT_FALSE(driver.widget<QPushButton>("Form3.Command3")->isEnabled());
    testing::screenshot("morvik_form3", *driver.user().dialogWindow("Form3"));
  });
  driver.click("Form3.Command1(3)");
  driver.click("Form3.Command3");
  driver.answer("OK");
  driver.point({22000, 7000});
  session.runAndCompare(morvik::kProgram, morvik::MorvikMain,
                        ExampleScript("bar_schedule/given_order.session"));
}

// The script pairs one line with each driver step, except the About box's opening and closing,
// which must leave the drawing unchanged for the comparison to hold.
TEST_F(WindowSession, PellickCreatesABarByMouseAndKeyboard) {
  ExampleSession session("bar_bending/u_bar.json");
  WindowDriver& driver = session.driver;
  driver.then(WaitKind::Dialog, "look at the main menu", [&] {
    testing::screenshot("pellick_form1", *driver.user().dialogWindow("Form1"));
  });
  // Shift and a click on the main window's background open the About box.
  driver.clickBackground("Form1", Qt::ShiftModifier);
  driver.then(WaitKind::Dialog, "look at the About box", [&] {
    ASSERT_NE(driver.user().dialogWindow("Form2"), nullptr);
    testing::screenshot("pellick_form2", *driver.user().dialogWindow("Form2"));
  });
  driver.click("Form2.Command1");
  driver.click("Form1.Command1");
  driver.selectWindow({-200, -200}, {2200, 1200});
  driver.then(WaitKind::Dialog, "look at the bar data", [&] {
    testing::screenshot("pellick_form3", *driver.user().dialogWindow("Form3"));
  });
  driver.type("Form3.Combo4", "24");
  driver.pick("Form3.Combo5", "D13");
  driver.click("Form3.Command1");
  // These six answers must match the script's "no yes no yes no yes" in number and order; a
  // missing answer would shift every later step onto the wrong wait.
  for (const char* answer : {"No", "Yes", "No", "Yes", "No", "Yes"}) driver.answer(answer);
  driver.answer("OK");
  driver.point({700, 300});
  driver.answer("Yes");
  driver.click("Form1.Command3");
  driver.then(WaitKind::Dialog, "look at the check mode", [&] {
    testing::screenshot("pellick_form4", *driver.user().dialogWindow("Form4"));
  });
  driver.click("Form4.Option1(1)");
  driver.click("Form4.Command1");
  driver.then(WaitKind::Dialog, "look at the check window", [&] {
    EXPECT_EQ("24", driver.widget<QLabel>("Form5.Label4")->text().toStdString());
    testing::screenshot("pellick_form5", *driver.user().dialogWindow("Form5"));
    driver.view().zoomToFit();
    testing::screenshot("pellick_main_window", driver.mainWindow());
  });
  driver.click("Form5.Command1");
  driver.click("Form1.Command4");
  const std::string script =
      "click データ作成\nselect window -200,-200 2200,1200\ntype Combo4 \"24\"\npick Combo5 \"D13\"\n"
      "click OK\nno\nyes\nno\nyes\nno\nyes\nok\npoint 700,300\nyes\n"
      "click データチェック\nchoose 全要素をチェックする\nclick チェック開始\nclick 次へ\nclick 終了\n";
  session.runAndCompare(pellick::kProgram, pellick::PellickMain, script);
}

// Closing the main window while the program waits for a point: the person saves and
// ends, ends without saving, or goes on.
TEST_F(WindowSession, ClosingTheWindowWhileTheProgramWaitsAsksWhetherToSave) {
  // Each case gives the button to press, whether the run ends at the close, and whether the
  // drawing is kept. For example, キャンセル: the run goes on and the drawing is kept.
  const struct {
    const char* button;
    bool ends;
    bool keeps;
  } kCases[] = {{"保存して終了", true, true}, {"保存せずに終了", true, false}, {"キャンセル", false, true}};
  for (const auto& c : kCases) {
    // Each case reads a fresh drawing, so changes from one case never reach the next.
    const auto file = kExamples / "leader_lines/bar_arrangement.json";
    Drawing drawing = readDrawingFile(file);
    WindowDriver driver(&drawing, nullptr, "out.json");
    driver.touch({700, 420});
    driver.then(WaitKind::Point, "close the window", [&] {
      // The zero-delay timer is set before close(), so it fires inside the question's modal loop,
      // when activeModalWidget is the box.
      QTimer::singleShot(0, [&] {
        auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(ask, nullptr);
        EXPECT_NE(ask->text().indexOf(QStringLiteral("out.json")), -1);
        for (QAbstractButton* button : ask->buttons()) {
          // Clicks only the button whose text equals the case's; if none matches, nothing is
          // pressed.
          if (button->text() == QString::fromUtf8(c.button)) QTest::mouseClick(button, Qt::LeftButton);
        }
      });
      driver.mainWindow().close();
      EXPECT_EQ(c.ends, driver.user().closedDuringRun()) << c.button;
      // After Cancel the program still waits for its point.
      if (!c.ends) driver.clickAt({1290, 455});
    });
    // Only the キャンセル case queues the rest of the session; the ending cases queue nothing more.
    if (!c.ends) {
      driver.selectWindow({100, 50}, {1140, 560});
      driver.answer("No");
    }
    // Runs without comparing drawings. All three cases must still finish with kExitOk.
    const SessionOutcome outcome = driver.run(brenlow::kProgram, brenlow::BrenlowMain);
    EXPECT_EQ(outcome.status, kExitOk) << c.button;
    EXPECT_EQ(c.keeps, driver.user().keepsDrawing()) << c.button;
    // The window is expected to stay visible after the run in all three cases.
    EXPECT_TRUE(driver.mainWindow().isVisible()) << c.button;
  }
}

}  // namespace
}  // namespace cad
