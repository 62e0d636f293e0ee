// A tool of the workbench: a program of the suite as its own folder builds it, with
// a line on what it does. The workbench's folder lists them; nothing here knows one.
#pragma once

#include <string>
#include <vector>

#include "common/app/session.h"

namespace cad {

struct WorkbenchTool {
  ProgramInfo info;
  ProgramBody body;
  std::string summary;  // for menus and tooltips
};

// The tool of that program name, or nullptr.
inline const WorkbenchTool* findTool(const std::vector<WorkbenchTool>& tools,
                                     const std::string& name) {
  for (const WorkbenchTool& tool : tools) {
    if (tool.info.name == name) return &tool;
  }
  return nullptr;
}

}  // namespace cad
