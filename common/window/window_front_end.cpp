// The window front ends the runners open: a program's window for --window, and the
// workbench's window.
#include "common/window/window_front_end.h"

#include <QEventLoop>

#include "common/window/application.h"
#include "common/window/window_user.h"
#include "common/window/workbench_front_end.h"
#include "common/window/workbench_window.h"

namespace cad {

namespace {

// application_ is declared before user_, so the Qt application exists before the WindowUser builds
// its window and is destroyed after it.
class QtWindowFrontEnd : public WindowFrontEnd {
 public:
  explicit QtWindowFrontEnd(const WindowSettings& settings)
      : application_(settings.programName),
        user_(std::make_unique<window::WindowUser>(settings)) {}

  UserSide& user() override { return *user_; }
  bool keepsDrawing() const override { return user_->keepsDrawing(); }
  // Passes true so that finish waits until the person closes the program's own window.
  void finish(const std::string& outcome) override { user_->finish(outcome, true); }

 private:
  window::SuiteApplication application_;
  std::unique_ptr<window::WindowUser> user_;
};

}  // namespace

std::unique_ptr<WindowFrontEnd> openWindowFrontEnd(const WindowSettings& settings,
                                                   std::string& why) {
  // Returns nullptr, with why filled in, when no window can be opened, and creates nothing.
  if (!window::SuiteApplication::available(why)) return nullptr;
  return std::make_unique<QtWindowFrontEnd>(settings);
}

bool runWorkbenchWindow(WorkbenchModel& model, std::string& why) {
  if (!window::SuiteApplication::available(why)) return false;
  window::SuiteApplication application("workbench");
  window::WorkbenchWindow workbench(model);
  QEventLoop loop;
  QObject::connect(&workbench.mainWindow(), &window::MainWindow::closed, &loop, &QEventLoop::quit);
  // Blocks until the workbench's main window emits closed.
  loop.exec();
  return true;
}

}  // namespace cad
