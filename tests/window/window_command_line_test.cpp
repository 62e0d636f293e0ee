// A program started with --window on its command line, played by a "person" who looks
// at the window (the prompt line, the message box shown) and clicks: the drawing is
// saved to --out when the program ends, and the window stays until it is closed.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/app/program_runner.h"
#include "leader_lines/leader_line_command.h"
#include "tests/window/window_application.h"
#include "tests/window/window_driver.h"

namespace cad {
namespace {

namespace fs = std::filesystem;

// Reads the whole file byte for byte, so the comparisons below are exact; a file that cannot be
// opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the program name first as argv[0], as a shell would; the pointers in argv point into
// `args`, which outlives the call.
int RunBrenlow(std::vector<std::string> args) {
  args.insert(args.begin(), "brenlow");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return runProgram(brenlow::kProgram, brenlow::BrenlowMain, static_cast<int>(argv.size()),
                    argv.data());
}

// Looks at the window every few milliseconds and does what the prompt asks, once each.
class Person : public QObject {
 public:
  // The timer fires every 10 ms, but only while the run processes Qt events.
  Person() {
    connect(&tick_, &QTimer::timeout, this, [this] { look(); });
    tick_.start(10);
  }
  // Names of the actions taken; each is taken at most once, because the insert returns false after
  // the first time.
  std::set<std::string> done;

 private:
  void look() {
    // A modal message box is handled before the view, since clicks on the view would not reach it;
    // only the first box gets "Yes", and any later one is left for the application's
    // unanswered-dialog check.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (done.insert("yes").second) QTest::mouseClick(box->findChild<QPushButton*>("Yes"), Qt::LeftButton);
      return;
    }
    window::MainWindow* main = nullptr;
    // If several visible main windows exist, the last one listed is used.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* m = qobject_cast<window::MainWindow*>(w); m && m->isVisible()) main = m;
    }
    if (!main) return;
    window::DrawingView& view = main->view();
    // Maps drawing coordinates to view pixels through the current transform, so a click lands on
    // the same drawing point at any zoom.
    const auto at = [&](Point p) { return view.transform().toScreen(p).toPoint(); };
    const std::string prompt = main->prompt().toStdString();
    if (prompt == brenlow::kPromptVirtualLine && done.insert("touch").second) {
      QTest::mouseClick(&view, Qt::LeftButton, {}, at({700, 420}));
    } else if (prompt == brenlow::kPromptRootEnd && done.insert("point").second) {
      QTest::mouseClick(&view, Qt::LeftButton, {}, at({1290, 455}));
    } else if (prompt == brenlow::kPromptBars && done.insert("select").second) {
      // Drags a selection window from (100, 50) to (1140, 560) in drawing units, and Return ends
      // the selection.
      QTest::mousePress(&view, Qt::LeftButton, {}, at({100, 50}));
      QTest::mouseMove(&view, at({1140, 560}));
      QTest::mouseRelease(&view, Qt::LeftButton, {}, at({1140, 560}));
      QTest::keyClick(&view, Qt::Key_Return);
    } else if (prompt.rfind("終了しました", 0) == 0 && done.insert("close").second) {
      main->close();
    }
  }

  QTimer tick_;
};

TEST(WindowCommandLine, BrenlowRunsStartToFinishInTheWindowAndSavesItsDrawing) {
  testing::windowApplication();
  // The process id in the folder name keeps parallel runs apart, and removing the folder first
  // clears anything left from an earlier run.
  const fs::path dir = fs::temp_directory_path() /
                        ("window_command_line_test_" + std::to_string(QCoreApplication::applicationPid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string drawing =
      (fs::path(SUITE_SOURCE_DIR) / "examples/leader_lines/bar_arrangement.json").string();
  const std::string session =
      (fs::path(SUITE_SOURCE_DIR) / "examples/leader_lines/leader_arrows.session").string();

  // Made before the run starts, because RunBrenlow returns only after the window is closed.
  Person person;
  ASSERT_EQ(kExitOk, RunBrenlow({"--window", "--drawing", drawing, "--out", (dir / "w.json").string(),
                                 "--transcript", (dir / "w.txt").string()}));
  EXPECT_EQ((std::set<std::string>{"touch", "point", "select", "yes", "close"}), person.done);
  ASSERT_EQ(kExitOk, RunBrenlow({"--drawing", drawing, "--script", session, "--out",
                                 (dir / "s.json").string()}));
  // The drawing saved from the window must match the scripted run byte for byte.
  EXPECT_EQ(ReadFile(dir / "s.json"), ReadFile(dir / "w.json"));
  // The window's transcript plays the same session again.
  ASSERT_EQ(kExitOk, RunBrenlow({"--drawing", drawing, "--replay", (dir / "w.txt").string(),
                                 "--out", (dir / "r.json").string()}));
  EXPECT_EQ(ReadFile(dir / "w.json"), ReadFile(dir / "r.json"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cad
