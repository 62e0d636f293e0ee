// Whole sessions of the road tools played through the window, headless: torvane's
// curve dialogs, quellin's dialog that stays up, sokuten's alignment walk and About
// box, dunmark's elevation walk, alignment_import's drawing that asks nothing. Each saved drawing is the one the example's script
// gives, and the window's transcript replays to it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "alignment_import/alignment_import_program.h"
#include "clothoid/quellin_program.h"
#include "curve_setting/torvane_program.h"
#include "profile/dunmark_program.h"
#include "stations/sokuten_program.h"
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

// What a control of a shown dialog shows.
std::string TextOf(WindowDriver& driver, const std::string& control) {
  if (auto* edit = driver.widget<QLineEdit>(control)) return edit->text().toStdString();
  if (auto* label = driver.widget<QLabel>(control)) return label->text().toStdString();
  ADD_FAILURE() << control << " is not shown";
  return {};
}

bool Usable(WindowDriver& driver, const std::string& control) {
  QWidget* widget = driver.widget<QWidget>(control);
  EXPECT_NE(widget, nullptr) << control;
  return widget && widget->isEnabled() && widget->isVisible();
}

void Screenshot(WindowDriver& driver, const std::string& name, const std::string& form) {
  window::DialogWindow* dialog = driver.user().dialogWindow(form);
  ASSERT_NE(dialog, nullptr) << form;
  testing::screenshot(name, *dialog);
}

// The main window on the drawing the program left, as the person sees it at the end:
// the whole drawing, or the part about `centre` at `zoom` pixels per drawing unit.
void ScreenshotResult(WindowDriver& driver, const std::string& name,
                      std::optional<Point> centre = {}, double zoom = 0) {
  driver.user().finish("終了しました。", false);
  if (centre) {
    driver.view().showAt(*centre, zoom);
  } else {
    driver.view().zoomToFit();
  }
  testing::screenshot(name, driver.mainWindow());
}

// The two tangents of torvane's example, each touched and confirmed.
void TouchTangents(WindowDriver& driver) {
  for (Point p : {Point{75000, 25000}, Point{190000, 125000}}) {
    driver.touch(p);
    driver.answer("Yes");
  }
}

TEST_F(WindowSession, TorvaneSimpleCurveByMouseAndKeyboard) {
  ExampleSession session("curve_setting/two_tangents.json");
  WindowDriver& driver = session.driver;
  TouchTangents(driver);
  driver.then(WaitKind::Dialog, "look at the curve type dialog", [&] {
    EXPECT_TRUE(driver.widget<QRadioButton>("Form1.Option1(0)")->isChecked());
    Screenshot(driver, "torvane_form1", "Form1");
  });
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "look at the circular curve dialog", [&] {
    EXPECT_EQ("円弧要素指定", driver.user().dialogWindow("Form2")->windowTitle().toStdString());
    EXPECT_EQ(nullptr, driver.user().dialogWindow("Form1"));
    Screenshot(driver, "torvane_form2", "Form2");
  });
  driver.type("Form2.Text1", "150");
  driver.type("Form2.Text2", "1");
  driver.click("Form2.Command1");
  driver.answer("OK");
  driver.point({110000, 95000});
  session.runAndCompare(torvane::kProgram, torvane::TorvaneMain,
                        ExampleScript("curve_setting/simple_circular_curve.session"));
}

// OK waits until A and R give a curve that fits between the tangents; the dialog says
// so live as the boxes are typed.
TEST_F(WindowSession, TorvaneClothoidCurveOkFollowsTheLiveFeasibility) {
  ExampleSession session("curve_setting/two_tangents.json");
  WindowDriver& driver = session.driver;
  TouchTangents(driver);
  driver.click("Form1.Option1(1)");
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "OK waits for A and R", [&] {
    EXPECT_FALSE(Usable(driver, "Form3.Command1"));
    EXPECT_FALSE(Usable(driver, "Form3.Text4"));
  });
  driver.type("Form3.Text1", "300");
  driver.type("Form3.Text2", "150");
  driver.then(WaitKind::Dialog, "a curve that does not fit", [&] {
    EXPECT_FALSE(Usable(driver, "Form3.Command1"));
    EXPECT_EQ("曲線が成立しないのでAかRを変えて下さい", TextOf(driver, "Form3.Label3"));
    Screenshot(driver, "torvane_form3_infeasible", "Form3");
  });
  driver.type("Form3.Text1", "80");
  driver.then(WaitKind::Dialog, "a curve that fits", [&] {
    EXPECT_TRUE(Usable(driver, "Form3.Command1"));
    EXPECT_EQ("", TextOf(driver, "Form3.Label3"));
  });
  driver.type("Form3.Text3", "2");
  driver.click("Form3.Check4");
  driver.type("Form3.Text4", "3.5");
  driver.type("Form3.Text5", "4.5");
  driver.click("Form3.Check5");
  driver.type("Form3.Text6", "3");
  driver.type("Form3.Text7", "3");
  driver.then(WaitKind::Dialog, "look at the clothoid dialog", [&] {
    EXPECT_TRUE(Usable(driver, "Form3.Text7"));
    Screenshot(driver, "torvane_form3", "Form3");
  });
  driver.click("Form3.Command1");
  driver.answer("OK");
  driver.point({170000, 40000});
  session.runAndCompare(torvane::kProgram, torvane::TorvaneMain,
                        ExampleScript("curve_setting/symmetric_clothoid_curve.session"));
  ScreenshotResult(driver, "torvane_main_window");
}

// The dialog stays up with the values as they were after each OK; its About box
// comes and goes; the Escape key ends the program as "終了" does.
TEST_F(WindowSession, QuellinDrawsTwoClothoidsAndEndsByTheEscapeKey) {
  ExampleSession session("clothoid/road_axis.json");
  WindowDriver& driver = session.driver;
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "look at the About box", [&] {
    Screenshot(driver, "quellin_form2", "Form2");
  });
  driver.click("Form2.Command1");
  driver.type("Form1.Text1", "50");
  driver.type("Form1.Text3", "50");
  driver.pick("Form1.Combo1", "左曲り");
  driver.click("Form1.Check2");
  driver.type("Form1.Text4", "3");
  driver.type("Form1.Text5", "6");
  driver.click("Form1.Check3");
  driver.type("Form1.Text6", "3");
  driver.type("Form1.Text7", "3");
  driver.click("Form1.Check4");
  driver.type("Form1.Text8", "5");
  driver.then(WaitKind::Dialog, "look at the dialog", [&] {
    EXPECT_EQ(nullptr, driver.user().dialogWindow("Form2"));
    EXPECT_TRUE(Usable(driver, "Form1.Text5"));
    Screenshot(driver, "quellin_form1", "Form1");
  });
  driver.click("Form1.Command3");
  driver.answer("OK");
  driver.point({0, 0});
  driver.then(WaitKind::Dialog, "the dialog is back with the same values", [&] {
    EXPECT_EQ("50", TextOf(driver, "Form1.Text1"));
    EXPECT_EQ("左曲り", driver.widget<QComboBox>("Form1.Combo1")->currentText().toStdString());
    EXPECT_TRUE(driver.widget<QCheckBox>("Form1.Check2")->isChecked());
  });
  driver.click("Form1.Check2");
  driver.click("Form1.Check3");
  driver.click("Form1.Check1");
  driver.then(WaitKind::Dialog, "egg mode names the radii", [&] {
    EXPECT_EQ("KAE", TextOf(driver, "Form1.Label2"));
    EXPECT_TRUE(Usable(driver, "Form1.Text2"));
  });
  driver.type("Form1.Text2", "100");
  driver.pick("Form1.Combo1", "右曲り");
  driver.pick("Form1.Combo2", "連続直線");
  driver.click("Form1.Check7");
  driver.pick("Form1.Combo3", "×");
  driver.click("Form1.Command3");
  driver.answer("OK");
  driver.point({0, -60000});
  driver.key("Form1", Qt::Key_Escape);
  session.runAndCompare(quellin::kProgram, quellin::QuellinMain,
                        ExampleScript("clothoid/two_clothoids.session"));
  EXPECT_NE(session.transcript.text().find("action: key Form1 escape"), std::string::npos);
}

// The alignment is picked element by element, each pick confirmed and the next one
// asked for; an element that does not join is refused. A left press on the dialog's
// background opens the About box.
TEST_F(WindowSession, SokutenMarksTheAlignmentPickedByMouse) {
  ExampleSession session("stations/alignment.json");
  WindowDriver& driver = session.driver;
  // A point on each element of the example alignment, away from the others.
  const Point line1{25000, 0}, clothoid2{59999.02, 104.16}, arc4{105880.9, 14676.0},
      clothoid5{135266.54, 52807.04}, line7{145453.68, 80491.43}, arc8{175381.6, 135324.1},
      line9{230684.2, 165423.1};
  const auto take = [&](Point p, const char* good, const char* more) {
    driver.touch(p);
    driver.answer(good);
    driver.answer(more);
  };
  take(line1, "Yes", "Yes");
  driver.touch(arc4);
  driver.answer("Yes");
  driver.then(WaitKind::MessageBox, "the arc does not join", [&] {
    EXPECT_EQ("連続していない要素です", driver.user().messageBoxShown()->text().toStdString());
  });
  driver.answer("OK");
  driver.answer("Yes");
  take(line9, "No", "Yes");
  for (Point p : {clothoid2, arc4, clothoid5, line7, arc8}) take(p, "Yes", "Yes");
  take(line9, "Yes", "No");
  driver.then(WaitKind::Dialog, "look at the station dialog", [&] {
    Screenshot(driver, "sokuten_form1", "Form1");
  });
  driver.clickBackground("Form1", {});
  driver.then(WaitKind::Dialog, "look at the About box", [&] {
    Screenshot(driver, "sokuten_about", "about");
  });
  driver.click("about.Command1");
  driver.type("Form1.Text2", "12.5");
  driver.then(WaitKind::Dialog, "the special points wait for their box", [&] {
    EXPECT_EQ(nullptr, driver.user().dialogWindow("about"));
    EXPECT_FALSE(Usable(driver, "Form1.Option4(0)"));
  });
  driver.click("Form1.Check1");
  driver.then(WaitKind::Dialog, "the special points can be set", [&] {
    EXPECT_TRUE(Usable(driver, "Form1.Option4(0)"));
    EXPECT_TRUE(Usable(driver, "Form1.Text4"));
  });
  driver.click("Form1.Command1");
  session.runAndCompare(sokuten::kProgram, sokuten::SokutenMain,
                        ExampleScript("stations/flag_type.session"));
  // The start of the alignment, near enough for the labels to be read.
  ScreenshotResult(driver, "sokuten_main_window", Point{62000, 25000}, 0.011);
}

// The contours are walked with "次へ" and "戻る", the box pre-filled from the step;
// one contour is made the CL; the datum dialog shows the highest and lowest.
TEST_F(WindowSession, DunmarkWalksTheContoursByMouseAndKeyboard) {
  ExampleSession session("profile/contour_map.json");
  WindowDriver& driver = session.driver;
  // The measuring line, where no contour crosses it (the script's point lies 4 units
  // from the 106 m arc, closer than a pixel).
  driver.touch({180000, 54722.2});
  driver.selectWindow({-1000, -1000}, {201000, 101000});
  driver.then(WaitKind::Dialog, "look at the elevation dialog", [&] {
    EXPECT_FALSE(Usable(driver, "Form1.Command1"));
    Screenshot(driver, "dunmark_form1", "Form1");
    driver.view().zoomToFit();
    testing::screenshot("dunmark_main_window", driver.mainWindow());
  });
  driver.type("Form1.Text1", "106");
  driver.click("Form1.Command2");
  driver.type("Form1.Text1", "108");
  driver.click("Form1.Command2");
  driver.then(WaitKind::Dialog, "the step is pre-filled", [&] {
    EXPECT_EQ("110.000", TextOf(driver, "Form1.Text1"));
    EXPECT_TRUE(Usable(driver, "Form1.Command1"));
  });
  driver.type("Form1.Text1", "108");
  driver.click("Form1.Command2");
  driver.type("Form1.Text1", "106");
  driver.click("Form1.Command2");
  driver.click("Form1.Command1");
  driver.then(WaitKind::Dialog, "back on the arc", [&] {
    EXPECT_EQ("106.000", TextOf(driver, "Form1.Text1"));
  });
  driver.click("Form1.Check1");
  driver.click("Form1.Command2");
  driver.then(WaitKind::Dialog, "one CL per run", [&] {
    EXPECT_FALSE(Usable(driver, "Form1.Check1"));
  });
  for (int i = 0; i < 3; ++i) driver.click("Form1.Command2");
  driver.point({100000, -30000});
  driver.then(WaitKind::Dialog, "look at the datum dialog", [&] {
    EXPECT_EQ("108.000", TextOf(driver, "Form2.Label2"));
    EXPECT_EQ("100.000", TextOf(driver, "Form2.Label4"));
    Screenshot(driver, "dunmark_form2", "Form2");
  });
  driver.type("Form2.Text1", "95");
  driver.click("Form2.Command1");
  session.runAndCompare(dunmark::kProgram, dunmark::DunmarkMain,
                        ExampleScript("profile/ground_profile.session"));
}

// The import asks nothing: it draws the file's road and ends, and the window shows it.
TEST_F(WindowSession, AlignmentImportDrawsTheRoadInTheWindowWithoutAQuestion) {
  ExampleSession session("alignment_import/empty.json");
  ProgramExtras extras;
  extras.setValue(alignment_import::kLandXmlOption,
                  (kExamples / "alignment_import/road.xml").string());
  WindowDriver& driver = session.driver;
  session.runAndCompare(alignment_import::kProgram, alignment_import::AlignmentImportMain,
                        ExampleScript("alignment_import/road.session"), &extras);
  EXPECT_FALSE(session.drawing.topLevel().empty());
  ScreenshotResult(driver, "alignment_import_main_window");
}

}  // namespace
}  // namespace cad
