// The workbench's window, headless: two tools run in turn on one drawing by mouse and
// keyboard, undone and redone by the keys, saved; the drawing each step leaves is the
// one the same runs give by script, and the session's transcript replays to it.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "common/app/workbench.h"
#include "common/app/workbench_script.h"
#include "common/user/scripted_user.h"
#include "common/user/transcript_replay.h"
#include "tests/window/session_results.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"
#include "workbench/workbench_tools.h"

namespace cad {
namespace {

namespace fs = std::filesystem;
using testing::JsonOf;
using testing::kExamples;
using testing::WindowDriver;
using WaitKind = window::WaitKind;

// torvane's simple circular curve and a clothoid of quellin, as script lines.
const std::string kTorvaneLines =
    "touch 75000,25000\nyes\ntouch 190000,125000\nyes\nchoose 単円弧\nclick 次へ\n"
    "type Text1 \"150\"\ntype Text2 \"1\"\nclick OK\nok\npoint 110000,95000\n";
const std::string kQuellinLines =
    "type Text1 \"50\"\ntype Text3 \"50\"\nclick OK\nok\npoint 0,0\nclick 終了\n";

// The drawing a workbench script gives from the tangents drawing.
std::string ScriptResult(const std::string& script) {
  Workbench bench(workbench::SuiteTools(), nullptr);
  bench.open((kExamples / "curve_setting/two_tangents.json").string(), nullptr);
  const auto tools = workbench::SuiteTools();
  for (const WorkbenchCommand& command : parseWorkbenchScript(script, "script", tools)) {
    if (command.kind == WorkbenchCommand::Kind::Undo) bench.undo();
    if (command.kind == WorkbenchCommand::Kind::Redo) bench.redo();
    if (command.kind != WorkbenchCommand::Kind::Run) continue;
    std::istringstream input(command.session);
    std::ostringstream console;
    ScriptedUser user(input, "script", false, console);
    ProgramExtras extras;
    const auto result = bench.runTool(*findTool(tools, command.program), user, extras);
    EXPECT_TRUE(result.kept) << result.outcome.error;
  }
  return JsonOf(*bench.drawing());
}

class WorkbenchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::windowApplication();
    QStandardPaths::setTestModeEnabled(true);
    // One folder per test process: ctest runs the tests of this file side by side.
    dir_ = fs::temp_directory_path() /
           ("workbench_window_test_" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    bench_.open((kExamples / "curve_setting/two_tangents.json").string(), nullptr);
    windowOwned_ = std::make_unique<window::WorkbenchWindow>(bench_);
    driverOwned_ = std::make_unique<WindowDriver>(*windowOwned_);
  }
  void TearDown() override {
    driverOwned_.reset();
    windowOwned_.reset();
    fs::remove_all(dir_);
  }

  // torvane by mouse and keyboard, as the example's session.
  void torvaneSteps() {
    for (Point p : {Point{75000, 25000}, Point{190000, 125000}}) {
      driver().touch(p);
      driver().answer("Yes");
    }
    driver().click("Form1.Option1(0)");
    driver().click("Form1.Command1");
    driver().type("Form2.Text1", "150");
    driver().type("Form2.Text2", "1");
    driver().click("Form2.Command1");
    driver().answer("OK");
    driver().point({110000, 95000});
  }
  void quellinSteps() {
    driver().type("Form1.Text1", "50");
    driver().type("Form1.Text3", "50");
    driver().click("Form1.Command3");
    driver().answer("OK");
    driver().point({0, 0});
    driver().click("Form1.Command2");
  }
  // Answers the next question box the window asks with the button of that text, as
  // soon as it shows.
  void answerQuestion(const QString& button) {
    auto* look = new QTimer(&window().mainWindow());
    QObject::connect(look, &QTimer::timeout, look, [look, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      look->deleteLater();
      look->stop();
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == button) {
          QTest::mouseClick(b, Qt::LeftButton);
          return;
        }
      }
      ADD_FAILURE() << "no button " << button.toStdString();
    });
    look->start(10);
  }
  // The keys a person presses reach the window's shortcuts only while it is active.
  void press(QKeyCombination keys) {
    window::MainWindow& main = window().mainWindow();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main.view(), keys.key(), keys.keyboardModifiers());
  }

  window::WorkbenchWindow& window() { return *windowOwned_; }
  WindowDriver& driver() { return *driverOwned_; }

  fs::path dir_;
  Transcript transcript_;
  Workbench bench_{workbench::SuiteTools(), &transcript_};
  std::unique_ptr<window::WorkbenchWindow> windowOwned_;
  std::unique_ptr<WindowDriver> driverOwned_;
};

TEST_F(WorkbenchWindowTest, TwoToolsRunInTurnAndAreUndoneAndRedoneAsWholeRuns) {
  window::MainWindow& main = window().mainWindow();
  EXPECT_EQ("two_tangents.json[*] - ワークベンチ", main.windowTitle().toStdString());
  EXPECT_FALSE(main.isWindowModified());
  EXPECT_FALSE(window().undoAction()->isEnabled());

  torvaneSteps();
  driver().runTool("torvane");
  const std::string afterTorvane = ScriptResult("run torvane\n" + kTorvaneLines);
  EXPECT_TRUE(afterTorvane == JsonOf(*bench_.drawing()));
  EXPECT_TRUE(main.isWindowModified());
  EXPECT_EQ("元に戻す: torvane(&U)", window().undoAction()->text().toStdString());

  quellinSteps();
  driver().runTool("quellin");
  const std::string afterBoth =
      ScriptResult("run torvane\n" + kTorvaneLines + "run quellin\n" + kQuellinLines);
  EXPECT_TRUE(afterBoth == JsonOf(*bench_.drawing()));
  testing::screenshotOfScreen("workbench_two_tools", main);

  // Ctrl+Z takes back quellin's whole run, Ctrl+Y brings it again.
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_TRUE(afterTorvane == JsonOf(*bench_.drawing()));
  EXPECT_EQ("やり直し: quellin(&R)", window().redoAction()->text().toStdString());
  press(Qt::CTRL | Qt::Key_Y);
  EXPECT_TRUE(afterBoth == JsonOf(*bench_.drawing()));
  press(Qt::CTRL | Qt::Key_Z);

  // Saved, the title no longer says it changed; the file holds the drawing.
  const fs::path saved = dir_ / "road.json";
  ASSERT_TRUE(window().saveDrawing(QString::fromStdString(saved.string()), "2013"));
  EXPECT_EQ("road.json[*] - ワークベンチ", main.windowTitle().toStdString());
  EXPECT_FALSE(main.isWindowModified());
  EXPECT_TRUE(afterTorvane == JsonOf(readDrawingFile(saved)));

  // The session's transcript replays: both runs, then the undo, redo and undo.
  const std::string replay = scriptFromTranscript(transcript_.text(), "window");
  EXPECT_NE(std::string::npos, replay.find("run torvane\n")) << replay;
  EXPECT_NE(std::string::npos, replay.find("undo\nredo\nundo\n")) << replay;
  EXPECT_TRUE(afterTorvane == ScriptResult(replay)) << replay;
}

// A run given up (Escape during a pick, then 終了) leaves the drawing as it was and is
// no step to undo.
TEST_F(WorkbenchWindowTest, ARunGivenUpLeavesTheDrawingAsItWas) {
  const std::string before = JsonOf(*bench_.drawing());
  driver().then(WaitKind::Touch, "give up at the first pick", [&] {
    answerQuestion(QStringLiteral("終了"));
    QTest::keyClick(&driver().view(), Qt::Key_Escape);
  });
  driver().runTool("torvane");
  EXPECT_TRUE(before == JsonOf(*bench_.drawing()));
  EXPECT_FALSE(window().undoAction()->isEnabled());
  EXPECT_FALSE(window().mainWindow().isWindowModified());
  EXPECT_NE(std::string::npos, window().mainWindow().prompt().toStdString().find("図面は元のまま"));
}

// A drawing dropped on the window opens after the changed one is saved or let go;
// it then heads the recent files; the layer list hides a layer's entities.
TEST_F(WorkbenchWindowTest, DropRecentFilesAndLayers) {
  torvaneSteps();
  driver().runTool("torvane");
  const fs::path other = kExamples / "leader_lines/bar_arrangement.json";
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(other.string()))});
  window::MainWindow& main = window().mainWindow();
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&main, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  answerQuestion(QStringLiteral("保存しない"));
  QApplication::sendEvent(&main, &drop);
  QTest::qWait(50);
  EXPECT_EQ(other.string(), bench_.path());
  EXPECT_EQ("bar_arrangement.json[*] - ワークベンチ", main.windowTitle().toStdString());
  EXPECT_FALSE(window().undoAction()->isEnabled());
  const QMenu* recent = nullptr;
  for (const QMenu* menu : main.menuBar()->findChildren<QMenu*>()) {
    if (menu->title() == QStringLiteral("最近使ったファイル(&R)")) recent = menu;
  }
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->actions().isEmpty());
  EXPECT_EQ("bar_arrangement.json", recent->actions().front()->text().toStdString());

  QListWidget& layers = window().layerList();
  ASSERT_GT(layers.count(), 0);
  layers.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(1u, main.view().hiddenLayers().count(layers.item(0)->data(Qt::UserRole).toInt()));
}

// Closing the window with a changed drawing asks whether to save it; キャンセル keeps
// the window open.
TEST_F(WorkbenchWindowTest, ClosingAChangedDrawingAsks) {
  torvaneSteps();
  driver().runTool("torvane");
  answerQuestion(QStringLiteral("キャンセル"));
  EXPECT_FALSE(window().mainWindow().close());
  EXPECT_TRUE(window().mainWindow().isVisible());
  answerQuestion(QStringLiteral("保存しない"));
  EXPECT_TRUE(window().mainWindow().close());
}

}  // namespace
}  // namespace cad
