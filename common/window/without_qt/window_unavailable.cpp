// The window front ends of a build without Qt 6 Widgets: there are none.
#include "common/window/window_front_end.h"
#include "common/window/workbench_front_end.h"

namespace cad {

namespace {
constexpr const char* kNoWindow =
    "this build has no window: Qt 6 Widgets (Debian qt6-base-dev) was not found when it was built";
}  // namespace

std::unique_ptr<WindowFrontEnd> openWindowFrontEnd(const WindowSettings& /*settings*/,
                                                   std::string& why) {
  why = kNoWindow;
  return nullptr;
}

bool runWorkbenchWindow(WorkbenchModel& /*model*/, std::string& why) {
  why = kNoWindow;
  return false;
}

}  // namespace cad
