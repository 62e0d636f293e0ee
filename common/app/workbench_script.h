// The workbench's script: blocks of a tool's session, each opened by a line
// `run PROGRAM [OPTIONS]` and holding that program's session lines, and the lines
// `undo` and `redo` between them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/app/workbench_tool.h"

namespace cad {

struct WorkbenchCommand {
  enum class Kind { Run, Undo, Redo };
  Kind kind = Kind::Run;
  int line = 0;  // of the command in its file
  // Run: the program, its own options as given (a flag's value empty), and its block:
  // the session lines after the run line, the first of them line `line + 1`.
  std::string program;
  std::map<std::string, std::string> options;
  std::string session;
};

// The command line as the script and the transcript spell it: `run sokuten --csv a.csv`.
std::string commandText(const WorkbenchCommand& command);

// Reads a whole workbench script: every run names a tool of `tools` and only its own
// options, every session line is an action; comments and blank lines may stand
// anywhere, nothing else before the first command. Throws ScriptSyntaxError
// "source:line: why".
std::vector<WorkbenchCommand> parseWorkbenchScript(std::string_view script,
                                                   const std::string& sourceName,
                                                   const std::vector<WorkbenchTool>& tools);

// One command line (run, undo or redo; `line` its number); nothing for a session line,
// a blank or a comment. Throws ScriptSyntaxError (without source and line).
std::optional<WorkbenchCommand> parseWorkbenchCommand(std::string_view line,
                                                      const std::vector<WorkbenchTool>& tools);

}  // namespace cad
