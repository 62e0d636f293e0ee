// The window front end of a build without Qt 6 Widgets: there is none.
#include "common/window/window_front_end.h"

namespace cad {

std::unique_ptr<WindowFrontEnd> openWindowFrontEnd(const WindowSettings& /*settings*/,
                                                   std::string& why) {
  why = "this build has no window: Qt 6 Widgets (Debian qt6-base-dev) was not found when it was built";
  return nullptr;
}

}  // namespace cad
