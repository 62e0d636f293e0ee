// The workbench's window in a build without Qt 6 Widgets: there is none.
#include "common/window/workbench_front_end.h"

namespace cad {

bool runWorkbenchWindow(WorkbenchModel& /*model*/, std::string& why) {
  why = "this build has no window: Qt 6 Widgets (Debian qt6-base-dev) was not found when it was built";
  return false;
}

}  // namespace cad
