/*
 * Creates the suite's Qt application once, with the program name as its only argument, and tells
 * beforehand whether a display or a running application allows a window to open.
 */
#include "common/window/application.h"

#include <cstdlib>

#include "common/window/main_window.h"

namespace cad::window {

SuiteApplication::SuiteApplication(const std::string& name) : name_(name) {
  if (QApplication::instance()) return;
  // Qt keeps references to the argument count and array, so both are members that live as long as
  // the application.
  arguments_[0] = name_.data();
  application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
  useSuiteFont();
}

bool SuiteApplication::available(std::string& why) {
  if (QApplication::instance() || std::getenv("QT_QPA_PLATFORM") != nullptr ||
      std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    return true;
  }
  why = "no display to open the window on (DISPLAY is not set); QT_QPA_PLATFORM=offscreen "
        "runs it without one";
  return false;
}

}  // namespace cad::window
