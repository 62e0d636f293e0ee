// Any dialog model is drawn and driven without window code of its own: a form with
// every kind of control, built here as a program added later would build it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/forms/event_loop.h"
#include "common/host/host_errors.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"

namespace cad {
namespace {

using testing::WindowDriver;
using WaitKind = window::WaitKind;

// A dialog of the kind the coming programs have: frames of options and check boxes,
// labelled text and combo boxes, a scroll bar, a live display, and buttons, one of
// them the Escape key's.
struct NewDialog {
  Form form{"Form1", "新しい道具"};
  std::vector<std::string> heard;

  NewDialog() {
    form.add(ControlKind::Frame, "Frame1", "作図方法");
    Control& spline = form.add(ControlKind::OptionButton, "Option1", "スプライン", 0);
    spline.container = "Frame1";
    spline.setValueQuietly(1);
    form.add(ControlKind::OptionButton, "Option1", "連続直線", 1).container = "Frame1";
    Control& marks = form.add(ControlKind::CheckBox, "Check1", "座標計算点に記号を記入");
    marks.container = "Frame1";
    Control& symbol = form.add(ControlKind::ComboBox, "Combo1");
    symbol.container = "Frame1";
    symbol.items = {"●", "＋", "×"};
    symbol.listOnly = true;
    symbol.setTextQuietly("＋");
    symbol.listIndex = 1;
    symbol.enabled = false;
    marks.onClick = [this] { form("Combo1").enabled = form("Check1").value() == 1; };
    form.add(ControlKind::Label, "Label1", "パラメータ(m)");
    Control& a = form.add(ControlKind::TextBox, "Text1");
    a.setTextQuietly("100");
    form.add(ControlKind::Label, "Label2", "0");
    a.onChange = [this] { form("Label2").caption = form("Text1").text() + "0"; };
    Control& bar = form.add(ControlKind::VScrollBar, "VScroll1");
    bar.min = 1;
    bar.max = 5;
    bar.setValueQuietly(1);
    bar.onChange = [this] { heard.push_back("scroll " + std::to_string(form("VScroll1").value())); };
    form.add(ControlKind::CommandButton, "Command1", "OK").onClick = [this] {
      heard.push_back("OK " + form("Text1").text() + " " + form("Combo1").text());
    };
    form.add(ControlKind::CommandButton, "Command2", "終了").onClick = [this] { form.hide(); };
    form.cancelButton = "Command2";
  }
};

class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::windowApplication(); }
};

TEST_F(DialogWindowTest, EveryControlOfANewFormIsDrawnAndDrivenFromItsModel) {
  NewDialog dialog;
  Transcript transcript;
  WindowDriver driver(nullptr, &transcript);
  driver.then(WaitKind::Dialog, "look at the dialog", [&] {
    auto* frame = driver.widget<QGroupBox>("Form1.Frame1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ("作図方法", frame->title().toStdString());
    EXPECT_TRUE(driver.widget<QRadioButton>("Form1.Option1(0)")->isChecked());
    EXPECT_EQ(frame, driver.widget<QRadioButton>("Form1.Option1(1)")->parentWidget());
    EXPECT_FALSE(driver.widget<QComboBox>("Form1.Combo1")->isEnabled());
    EXPECT_FALSE(driver.widget<QComboBox>("Form1.Combo1")->isEditable());
    EXPECT_EQ("100", driver.widget<QLineEdit>("Form1.Text1")->text().toStdString());
    EXPECT_EQ(5, driver.widget<QScrollBar>("Form1.VScroll1")->maximum());
    EXPECT_EQ("新しい道具", driver.user().dialogWindow("Form1")->windowTitle().toStdString());
  });
  driver.click("Form1.Option1(1)");
  driver.click("Form1.Check1");
  driver.then(WaitKind::Dialog, "see what the handlers changed", [&] {
    EXPECT_FALSE(driver.widget<QRadioButton>("Form1.Option1(0)")->isChecked());
    EXPECT_TRUE(driver.widget<QRadioButton>("Form1.Option1(1)")->isChecked());
    EXPECT_TRUE(driver.widget<QComboBox>("Form1.Combo1")->isEnabled());
  });
  driver.pick("Form1.Combo1", "×");
  driver.type("Form1.Text1", "250");
  driver.then(WaitKind::Dialog, "see the live display", [&] {
    EXPECT_EQ("2500", driver.widget<QLabel>("Form1.Label2")->text().toStdString());
  });
  driver.then(WaitKind::Dialog, "move the scroll bar", [&] {
    driver.widget<QScrollBar>("Form1.VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  });
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "press Escape", [&] {
    QTest::keyClick(driver.user().dialogWindow("Form1"), Qt::Key_Escape);
  });
  const SessionOutcome outcome = driver.run({"newtool", "新しい道具"}, [&](ProgramContext& context) {
    dialog.form.show();
    runDialogs(context.user, {&dialog.form});
  });
  ASSERT_EQ(outcome.status, kExitOk) << outcome.error;
  EXPECT_EQ((std::vector<std::string>{"scroll 2", "OK 250 ×"}), dialog.heard);
  // Spelled as a script spells it, so the session can be played again.
  const std::string text = transcript.text();
  for (const char* action :
       {"action: choose Form1.Option1(1)", "action: tick Form1.Check1",
        "action: pick Form1.Combo1 \"×\"", "action: type Form1.Text1 \"250\"",
        "action: scroll Form1.VScroll1 2", "action: click Form1.Command1",
        "action: key Form1 escape"}) {
    EXPECT_NE(text.find(action), std::string::npos) << action << "\n" << text;
  }
}

TEST_F(DialogWindowTest, AnActionTheModelRefusesIsExplainedAndTheWaitGoesOn) {
  NewDialog dialog;
  WindowDriver driver(nullptr);
  driver.then(WaitKind::Dialog, "pick from the disabled list", [&] {
    // The combo box is disabled in the model; a stale widget state must not get through.
    QComboBox* combo = driver.widget<QComboBox>("Form1.Combo1");
    combo->setEnabled(true);
    emit combo->activated(0);
  });
  driver.then(WaitKind::Dialog, "see the refusal", [&] {
    EXPECT_NE(driver.mainWindow().hint().indexOf(QStringLiteral("disabled")), -1)
        << driver.mainWindow().hint().toStdString();
    EXPECT_FALSE(driver.widget<QComboBox>("Form1.Combo1")->isEnabled());
  });
  driver.click("Form1.Command2");
  const SessionOutcome outcome = driver.run({"newtool", "新しい道具"}, [&](ProgramContext& context) {
    dialog.form.show();
    runDialogs(context.user, {&dialog.form});
  });
  EXPECT_EQ(outcome.status, kExitOk) << outcome.error;
  EXPECT_EQ("＋", dialog.form("Combo1").text());
}

// A press on the background or a label reaches the form's handlers as a left click, as
// a script's click does; the right and middle buttons are not left clicks.
TEST_F(DialogWindowTest, OnlyTheLeftButtonClicksALabelOrTheBackground) {
  NewDialog dialog;
  dialog.form.onMouseDown = [&](int button, int) {
    dialog.heard.push_back("form " + std::to_string(button));
  };
  dialog.form("Label1").onMouseDown = [&](int button, int) {
    dialog.heard.push_back("label " + std::to_string(button));
  };
  WindowDriver driver(nullptr);
  driver.then(WaitKind::Dialog, "press the other buttons", [&] {
    window::DialogWindow* window = driver.user().dialogWindow("Form1");
    QLabel* label = driver.widget<QLabel>("Form1.Label1");
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
      QTest::mouseClick(window, button, {}, QPoint(3, 3));
      QTest::mouseClick(label, button);
    }
  });
  driver.clickBackground("Form1", {});
  driver.then(WaitKind::Dialog, "click the label", [&] {
    QTest::mouseClick(driver.widget<QLabel>("Form1.Label1"), Qt::LeftButton);
  });
  driver.click("Form1.Command2");
  const SessionOutcome outcome = driver.run({"newtool", "新しい道具"}, [&](ProgramContext& context) {
    dialog.form.show();
    runDialogs(context.user, {&dialog.form});
  });
  EXPECT_EQ(outcome.status, kExitOk) << outcome.error;
  EXPECT_EQ((std::vector<std::string>{"form 1", "label 1"}), dialog.heard);
}

// Captionless option buttons are choices under column headings: they share a row with
// the box after them and its unit; a message label the program fills in later gets a
// row of its own instead of widening its box's row.
TEST_F(DialogWindowTest, CaptionlessOptionsRunAlongARowAndAMessageLabelStandsBelow) {
  Form form{"Form1", "並び"};
  form.add(ControlKind::Frame, "Frame1", "測点文字");
  for (int i = 0; i < 3; ++i) {
    form.add(ControlKind::OptionButton, "Option1", "", i).container = "Frame1";
  }
  form.add(ControlKind::TextBox, "Text1").container = "Frame1";
  form.add(ControlKind::Label, "Label1", "m毎").container = "Frame1";
  form.add(ControlKind::Label, "Label2", "曲線半径");
  form.add(ControlKind::TextBox, "Text2");
  form.add(ControlKind::Label, "Label3");
  window::DialogWindow dialog(form, "test", [](DialogAction) {}, nullptr, nullptr);
  dialog.show();
  const auto place = [&](const char* name) {
    auto* widget = dialog.findChild<QWidget*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget ? QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()) : QRect();
  };
  const QRect box = place("Form1.Text1");
  for (const char* name :
       {"Form1.Option1(0)", "Form1.Option1(1)", "Form1.Option1(2)", "Form1.Label1"}) {
    EXPECT_EQ(box.center().y(), place(name).center().y()) << name;
  }
  EXPECT_LT(place("Form1.Option1(2)").right(), box.left());
  EXPECT_GT(place("Form1.Label1").left(), box.right());
  EXPECT_GT(place("Form1.Label3").top(), place("Form1.Text2").bottom());
}

// Escape reaches the form's cancel button from whichever control has the keyboard
// focus: a text box, a drop-down list, a check box or a button.
TEST_F(DialogWindowTest, EscapeFromAFocusedControlPressesTheCancelButton) {
  for (const char* focused : {"Form1.Text1", "Form1.Combo1", "Form1.Check1", "Form1.Command1"}) {
    NewDialog dialog;
    dialog.form("Combo1").enabled = true;
    Transcript transcript;
    WindowDriver driver(nullptr, &transcript);
    driver.then(WaitKind::Dialog, "press Escape", [&] {
      QWidget* widget = driver.widget<QWidget>(focused);
      ASSERT_NE(widget, nullptr) << focused;
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_Escape);
    });
    const SessionOutcome outcome =
        driver.run({"newtool", "新しい道具"}, [&](ProgramContext& context) {
          dialog.form.show();
          runDialogs(context.user, {&dialog.form});
        });
    EXPECT_EQ(outcome.status, kExitOk) << focused;
    EXPECT_FALSE(dialog.form.visible()) << focused;
    EXPECT_NE(transcript.text().find("action: key Form1 escape"), std::string::npos) << focused;
  }
}

}  // namespace
}  // namespace cad
