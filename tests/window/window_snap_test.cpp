// Object snaps by mouse: with snapping switched on (F3 or the toolbar button), a click
// near an end point answers the point pick with the end point exactly, shown first by
// its marker and named in a tooltip; the drawing is the one the script's
// `point X,Y snap end` gives, and the transcript records the snapped point.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolTip>
#include <cmath>

#include "leader_lines/leader_line_command.h"
#include "tests/window/example_session.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"

namespace cad {
namespace {

using testing::ExampleSession;
using testing::WindowSession;
using WaitKind = window::WaitKind;

constexpr Point kLineEnd{1300, 460};  // the right end of the cyan virtual line

// Shows `p` exactly on a pixel, one pixel to the millimetre, and returns that pixel.
QPoint showOnAPixel(testing::WindowDriver& driver, Point p) {
  const QSizeF size = driver.view().size();
  const double dx = size.width() / 2 - std::floor(size.width() / 2);
  const double dy = size.height() / 2 - std::floor(size.height() / 2);
  driver.view().showAt({p.x + dx, p.y - dy}, 1);
  return driver.pixel(p);
}

TEST_F(WindowSession, AClickNearAnEndPointWithSnappingOnTakesTheEndPoint) {
  ExampleSession session("leader_lines/bar_arrangement.json");
  testing::WindowDriver& driver = session.driver;
  driver.touch({700, 420});
  driver.then(WaitKind::Point, "switch snapping on and click beside the line's end", [&] {
    QAction* toggle = driver.mainWindow().findChild<QAction*>(QStringLiteral("snap"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(driver.view().snapping());
    // A shortcut goes to the active window, as the person's key press does.
    driver.mainWindow().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&driver.mainWindow()));
    QTest::keyClick(&driver.mainWindow(), Qt::Key_F3);
    EXPECT_TRUE(driver.view().snapping());
    EXPECT_TRUE(toggle->isChecked());
    driver.view().showAt(kLineEnd, 2);  // two pixels to the millimetre
    const QPoint beside = driver.pixel({kLineEnd.x - 3.3, kLineEnd.y - 1.7});
    QTest::mouseMove(&driver.view(), beside);
    EXPECT_EQ("端点", QToolTip::text().toStdString());
    testing::screenshot("snap_end_marker", driver.mainWindow());
    QTest::mouseClick(&driver.view(), Qt::LeftButton, {}, beside);
  });
  driver.selectWindow({100, 50}, {1140, 560});
  driver.answer("Yes");
  session.runAndCompare(brenlow::kProgram, brenlow::BrenlowMain,
                        "touch 700,420\npoint 1297,458 snap end\nselect window 100,50 1140,560\nyes\n");
  EXPECT_NE(std::string::npos, session.transcript.text().find("point (1300, 460)\n"))
      << session.transcript.text();
}

TEST_F(WindowSession, WithSnappingOffTheClickedPointIsTaken) {
  ExampleSession session("leader_lines/bar_arrangement.json");
  testing::WindowDriver& driver = session.driver;
  driver.touch({700, 420});
  driver.then(WaitKind::Point, "switch snapping on and off again, then click beside the end", [&] {
    driver.mainWindow().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&driver.mainWindow()));
    QTest::keyClick(&driver.mainWindow(), Qt::Key_F3);
    EXPECT_TRUE(driver.view().snapping());
    QTest::keyClick(&driver.mainWindow(), Qt::Key_F3);
    EXPECT_FALSE(driver.view().snapping());
    const QPoint at = showOnAPixel(driver, {1297, 458});
    QTest::mouseMove(&driver.view(), at);
    QTest::mouseClick(&driver.view(), Qt::LeftButton, {}, at);
  });
  driver.selectWindow({100, 50}, {1140, 560});
  driver.answer("Yes");
  session.runAndCompare(brenlow::kProgram, brenlow::BrenlowMain,
                        "touch 700,420\npoint 1297,458\nselect window 100,50 1140,560\nyes\n");
}

TEST_F(WindowSession, TheKindsLookedForAreChosenFromTheButtonsMenu) {
  ExampleSession session("leader_lines/bar_arrangement.json");
  testing::WindowDriver& driver = session.driver;
  QAction* toggle = driver.mainWindow().findChild<QAction*>(QStringLiteral("snap"));
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(toggle->menu(), nullptr);
  QAction* ends = toggle->menu()->findChild<QAction*>(QStringLiteral("snap_end"));
  QAction* nearest = toggle->menu()->findChild<QAction*>(QStringLiteral("snap_near"));
  ASSERT_NE(ends, nullptr);
  ASSERT_NE(nearest, nullptr);
  EXPECT_TRUE(ends->isChecked());
  EXPECT_FALSE(nearest->isChecked());  // it would take nearly every click near a line
  ends->setChecked(false);
  nearest->setChecked(true);
  EXPECT_FALSE(driver.view().snapKinds().has(SnapKind::kEnd));
  EXPECT_TRUE(driver.view().snapKinds().has(SnapKind::kNearest));
  toggle->setChecked(true);
  driver.touch({700, 420});
  driver.then(WaitKind::Point, "click beside the line's end: the nearest point is taken", [&] {
    // Under a real display the move reaches the view as the person's would: through the
    // active window, after a moment, and only if the pointer was elsewhere (the test
    // before may have left it on this very pixel).
    driver.mainWindow().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&driver.mainWindow()));
    const QPoint beside = showOnAPixel(driver, {1290, 458});
    QTest::mouseMove(&driver.view(), beside + QPoint(40, 40));
    QTest::mouseMove(&driver.view(), beside);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == QStringLiteral("近接点"); }))
        << QToolTip::text().toStdString();
    QTest::mouseClick(&driver.view(), Qt::LeftButton, {}, beside);
  });
  driver.selectWindow({100, 50}, {1140, 560});
  driver.answer("Yes");
  session.runAndCompare(brenlow::kProgram, brenlow::BrenlowMain,
                        "touch 700,420\npoint 1290,458 snap near\nselect window 100,50 1140,560\nyes\n");
}

}  // namespace
}  // namespace cad
