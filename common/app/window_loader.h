// The desktop window for --window, loaded only when asked: the window part (Qt) is a
// module beside the programs, so a run without --window does not load Qt at all.
#pragma once

#include <memory>
#include <string>

#include "common/window/window_front_end.h"

namespace cad {

// The window, or nullptr with `why` telling the person what is missing: a build without
// the window, a module that cannot be loaded, or no display.
std::unique_ptr<WindowFrontEnd> loadWindowFrontEnd(const WindowSettings& settings, std::string& why);

}  // namespace cad
