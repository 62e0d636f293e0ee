// The programs the workbench offers, in the order of its menu: the one place that
// lists them.
#pragma once

#include <vector>

#include "common/app/workbench_tool.h"

namespace workbench {

std::vector<cad::WorkbenchTool> SuiteTools();

}  // namespace workbench
