// The window front end the runner opens for --window: the Qt application and the
// window user side.
#include "common/window/window_front_end.h"

#include <QApplication>
#include <cstdlib>

#include "common/window/window_user.h"

namespace cad {

namespace {

class QtWindowFrontEnd : public WindowFrontEnd {
 public:
  explicit QtWindowFrontEnd(const WindowSettings& settings) : name_(settings.programName) {
    if (!QApplication::instance()) {
      arguments_[0] = name_.data();
      application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
      window::useSuiteFont();
    }
    user_ = std::make_unique<window::WindowUser>(settings);
  }

  UserSide& user() override { return *user_; }
  bool keepsDrawing() const override { return user_->keepsDrawing(); }
  void finish(const std::string& outcome) override { user_->finish(outcome, true); }

 private:
  std::string name_;
  int argumentCount_ = 1;
  char* arguments_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<window::WindowUser> user_;
};

// Without a display Qt would end the process; say why instead.
bool displayAvailable() {
  return std::getenv("QT_QPA_PLATFORM") != nullptr || std::getenv("DISPLAY") != nullptr ||
         std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

std::unique_ptr<WindowFrontEnd> openWindowFrontEnd(const WindowSettings& settings,
                                                   std::string& why) {
  if (!QApplication::instance() && !displayAvailable()) {
    why = "no display to open the window on (DISPLAY is not set); QT_QPA_PLATFORM=offscreen "
          "runs it without one";
    return nullptr;
  }
  return std::make_unique<QtWindowFrontEnd>(settings);
}

}  // namespace cad
