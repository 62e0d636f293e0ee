// The workbench's command line: a drawing, the tools of the suite run on it one after
// another (by a script, on the terminal or in the window), saved at the end.
#pragma once

#include <vector>

#include "common/app/workbench_tool.h"

namespace cad {

// Returns the process exit status (see ExitStatus).
int runWorkbench(std::vector<WorkbenchTool> tools, int argc, const char* const* argv);

}  // namespace cad
