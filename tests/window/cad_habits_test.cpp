// The habits a person brings from CAD programs, in the window: Escape cancels or asks to
// end, the prompt line names what is awaited, Return presses the default button, a box
// selects its text and gets the focus back after 次へ, dialogs stand beside the work,
// a far-off number is asked about, no close button that does nothing.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "bar_bending/pellick_program.h"
#include "leader_lines/leader_line_command.h"
#include "curve_setting/torvane_program.h"
#include "profile/dunmark_program.h"
#include "tests/window/example_session.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"

namespace cad {
namespace {

using testing::ExampleScript;
using testing::ExampleSession;
using testing::WindowDriver;
using testing::WindowSession;
using WaitKind = window::WaitKind;

// Presses the button of that text on the next modal box that shows, once it shows;
// with a name, a screenshot of the screen is taken first.
void AnswerNextBox(const QString& button, QObject* context, const std::string& screenshot = {}) {
  auto* look = new QTimer(context);
  auto tries = std::make_shared<int>(0);
  QObject::connect(look, &QTimer::timeout, look, [look, button, screenshot, tries] {
    // A box without that button (the question the new one asks about) is passed over.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QAbstractButton* pressed = nullptr;
    if (box) {
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == button) pressed = b;
      }
    }
    if (!pressed) {
      if (++*tries == 300) {
        look->stop();
        look->deleteLater();
        ADD_FAILURE() << "no box with the button " << button.toStdString() << " showed";
      }
      return;
    }
    look->stop();
    look->deleteLater();
    if (!screenshot.empty()) testing::screenshotOfScreen(screenshot, *box);
    QTest::mouseClick(pressed, Qt::LeftButton);
  });
  look->start(10);
}

std::string Prompt(WindowDriver& driver) { return driver.mainWindow().prompt().toStdString(); }

TEST_F(WindowSession, TorvaneEscapeReturnPromptsAndCloseButtons) {
  ExampleSession session("curve_setting/two_tangents.json");
  WindowDriver& driver = session.driver;
  driver.then(WaitKind::Touch, "the program's own prompt", [&] {
    EXPECT_EQ("要素1を指示してください", Prompt(driver));
  });
  driver.touch({75000, 25000});
  driver.then(WaitKind::MessageBox, "a question must be answered", [&] {
    QMessageBox* box = driver.user().messageBoxShown();
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ("メッセージ「Torvane」に答えてください", Prompt(driver));
    // Where a window manager draws a close button anyway, it asks to end the run.
    AnswerNextBox(QStringLiteral("キャンセル"), box);
    box->close();
  });
  driver.then(WaitKind::MessageBox, "the question is still there", [&] {
    EXPECT_TRUE(driver.user().messageBoxShown()->isVisible());
  });
  driver.answer("Yes");
  driver.touch({190000, 125000});
  driver.answer("Yes");
  driver.then(WaitKind::Dialog, "no close button on the curve type dialog", [&] {
    window::DialogWindow* dialog = driver.user().dialogWindow("Form1");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_EQ("ダイアログ「Torvane」に入力してください", Prompt(driver));
    // It has no cancel button either: Escape asks to end the run, キャンセル goes on.
    AnswerNextBox(QStringLiteral("キャンセル"), dialog, "torvane_escape_asks_to_end");
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The close button a window manager may draw anyway asks the same.
    AnswerNextBox(QStringLiteral("キャンセル"), dialog);
    dialog->close();
  });
  driver.then(WaitKind::Dialog, "the curve type dialog is still there", [&] {
    EXPECT_TRUE(driver.user().dialogWindow("Form1")->isVisible());
  });
  driver.click("Form1.Command1");
  driver.type("Form2.Text1", "150");
  // Return in the last box takes its text and presses OK.
  driver.typeAndReturn("Form2.Text2", "1");
  driver.answer("OK");
  driver.then(WaitKind::Point, "the prompt names the point, not the tangent", [&] {
    EXPECT_EQ("点を指示してください", Prompt(driver));
  });
  driver.point({110000, 95000});
  session.runAndCompare(torvane::kProgram, torvane::TorvaneMain,
                        ExampleScript("curve_setting/simple_circular_curve.session"));
  EXPECT_NE(std::string::npos, session.transcript.text().find("action: key Form2 return\n"));
}

// Escape during a touch pick of a program alone asks whether to end it; ending it
// saves nothing when no --out was given.
TEST_F(WindowSession, EscapeDuringATouchPickAsksToEndTheProgram) {
  ExampleSession session("curve_setting/two_tangents.json");
  WindowDriver& driver = session.driver;
  driver.then(WaitKind::Touch, "Escape, then キャンセル", [&] {
    AnswerNextBox(QStringLiteral("キャンセル"), &driver.view());
    QTest::keyClick(&driver.view(), Qt::Key_Escape);
  });
  driver.then(WaitKind::Touch, "a right click, then 終了", [&] {
    AnswerNextBox(QStringLiteral("終了"), &driver.view());
    QTest::mouseClick(&driver.view(), Qt::RightButton, {}, QPoint(10, 10));
  });
  const SessionOutcome outcome = driver.run(torvane::kProgram, torvane::TorvaneMain);
  EXPECT_EQ(kExitOk, outcome.status);
  EXPECT_FALSE(driver.user().keepsDrawing());
}

// One contour per action by the keyboard: the box's text is selected, Return takes it and
// presses 次へ, and the focus is back in the box; a number a thousand times the others is
// asked about first; the dialog stands beside the highlighted contour.
TEST_F(WindowSession, DunmarkContoursByTheKeyboard) {
  ExampleSession session("profile/contour_map.json");
  WindowDriver& driver = session.driver;
  driver.touch({180000, 54722.2});
  driver.selectWindow({-1000, -1000}, {201000, 101000});
  const auto dialogBesideTheContour = [&] {
    window::DialogWindow* dialog = driver.user().dialogWindow("Form1");
    ASSERT_NE(dialog, nullptr);
    const QRect contour = driver.view().highlightedArea();
    ASSERT_FALSE(contour.isEmpty());
    EXPECT_FALSE(dialog->frameGeometry().intersects(contour));
  };
  driver.then(WaitKind::Dialog, "beside the first contour", dialogBesideTheContour);
  driver.typeAndReturn("Form1.Text1", "106");
  driver.then(WaitKind::Dialog, "the focus is back in the box, its text selected", [&] {
    auto* box = driver.widget<QLineEdit>("Form1.Text1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, QApplication::focusWidget());
    EXPECT_EQ(box->text(), box->selectedText());
    dialogBesideTheContour();
    testing::screenshotOfScreen("dunmark_beside_the_contour", *box);
  });
  // 106108 for 108: asked about, and not taken when the person says いいえ.
  driver.then(WaitKind::Dialog, "a slip", [&] {
    auto* box = driver.widget<QLineEdit>("Form1.Text1");
    AnswerNextBox(QStringLiteral("いいえ(&N)"), box, "dunmark_far_value_asked");
    QTest::keyClicks(box, QStringLiteral("106108"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(box, QApplication::focusWidget());
    EXPECT_EQ("106108", box->selectedText().toStdString());
  });
  driver.typeAndReturn("Form1.Text1", "108");
  driver.typeAndReturn("Form1.Text1", "108");
  driver.type("Form1.Text1", "106");
  driver.click("Form1.Command2");
  driver.then(WaitKind::Dialog, "after 次へ by the mouse, too", [&] {
    auto* box = driver.widget<QLineEdit>("Form1.Text1");
    EXPECT_EQ(box, QApplication::focusWidget());
    EXPECT_EQ("104.000", box->selectedText().toStdString());
  });
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "after 戻る, too", [&] {
    auto* box = driver.widget<QLineEdit>("Form1.Text1");
    EXPECT_EQ(box, QApplication::focusWidget());
    EXPECT_EQ(box->text(), box->selectedText());
  });
  driver.click("Form1.Check1");
  for (int i = 0; i < 4; ++i) driver.click("Form1.Command2");
  driver.point({100000, -30000});
  driver.typeAndReturn("Form2.Text1", "95");
  session.runAndCompare(dunmark::kProgram, dunmark::DunmarkMain,
                        ExampleScript("profile/ground_profile.session"));
  EXPECT_EQ(std::string::npos, session.transcript.text().find("106108"));
}

// Escape during a pick the program can cancel is the program's cancel: brenlow's bar
// selection given up draws nothing, as a script's "select cancel".
TEST_F(WindowSession, EscapeCancelsASelectionAsTheProgramsCancel) {
  ExampleSession session("leader_lines/bar_arrangement.json");
  WindowDriver& driver = session.driver;
  driver.touch({700, 420});
  driver.point({90, 380});
  driver.then(WaitKind::Selection, "Escape", [&] {
    QTest::keyClick(&driver.view(), Qt::Key_Escape);
  });
  session.runAndCompare(brenlow::kProgram, brenlow::BrenlowMain,
                        ExampleScript("leader_lines/cancelled_selection.session"));
  EXPECT_NE(std::string::npos, session.transcript.text().find("selection: cancelled\n"));
}

// pellick's bar selection sets no prompt of its own: the prompt line says what is
// awaited; 鉄筋情報 names itself there, opens beside the bars it asks about, and Escape
// presses its キャンセル.
TEST_F(WindowSession, PellickBarSelectionPromptAndBarDataBesideTheBars) {
  ExampleSession session("bar_bending/u_bar.json");
  WindowDriver& driver = session.driver;
  driver.then(WaitKind::Dialog, "the main menu is named", [&] {
    EXPECT_EQ("ダイアログ「加工図作成」に入力してください", Prompt(driver));
  });
  driver.click("Form1.Command1");
  driver.then(WaitKind::Selection, "the selection is named", [&] {
    EXPECT_EQ("図形を選択してください", Prompt(driver));
  });
  driver.selectByClicks({{1500, 1800}, {3150, 1950}});
  driver.then(WaitKind::Dialog, "鉄筋情報 beside the bars", [&] {
    EXPECT_EQ("ダイアログ「鉄筋情報」に入力してください", Prompt(driver));
    window::DialogWindow* dialog = driver.user().dialogWindow("Form3");
    ASSERT_NE(dialog, nullptr);
    const QRect bars = driver.view().highlightedArea();
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_FALSE(dialog->frameGeometry().intersects(bars));
    testing::screenshotOfScreen("pellick_bar_data_beside_the_bars", *dialog);
  });
  driver.key("Form3", Qt::Key_Escape);
  driver.click("Form1.Command4");
  session.runAndCompare(pellick::kProgram, pellick::PellickMain,
                        "click データ作成\nselect #20 #21\nkey Form3 escape\nclick 終了\n");
}

}  // namespace
}  // namespace cad
