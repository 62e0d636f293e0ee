/*
 * Turns workbench script text into WorkbenchCommand values and back. parseWorkbenchScript numbers
 * the lines from 1, lets parseWorkbenchCommand recognise run, undo and redo, and adds every other
 * line to the session block of the run before it. commandText rebuilds a command's line for the
 * transcript so that it can be played again. A syntax error on any line is rethrown with the
 * source name and the line number.
 */
#include "common/app/workbench_script.h"

#include <algorithm>

#include "common/text/excerpt.h"
#include "common/user/session_script.h"

namespace cad {

namespace {

std::string toolNames(const std::vector<WorkbenchTool>& tools) {
  std::string names;
  for (const WorkbenchTool& tool : tools) names += (names.empty() ? "" : ", ") + tool.info.name;
  return names;
}

std::string optionNames(const ProgramInfo& info) {
  std::string names;
  for (const ProgramOption& option : info.options) {
    names += (names.empty() ? "" : ", ") + option.name;
  }
  // Gives "none" for a program without options, so the message never ends in empty parentheses.
  return names.empty() ? "none" : names;
}

// A word written so that it reads back as itself.
std::string scriptWord(const std::string& word) {
  // An empty word is quoted as well, since written bare it would vanish on reading.
  const bool plain = !word.empty() && word.find_first_of(" \t\"#\\") == std::string::npos;
  return plain ? word : quoteScriptText(word);
}

WorkbenchCommand runCommand(const std::vector<std::string>& words,
                            const std::vector<WorkbenchTool>& tools) {
  if (words.size() < 2) {
    throw ScriptSyntaxError("run needs a program: run PROGRAM [OPTIONS] (the programs: " +
                            toolNames(tools) + ")");
  }
  const WorkbenchTool* tool = findTool(tools, words[1]);
  if (!tool) {
    throw ScriptSyntaxError("there is no program " + excerpt(words[1]) + " (the programs: " +
                            toolNames(tools) + ")");
  }
  WorkbenchCommand command;
  command.program = words[1];
  for (std::size_t i = 2; i < words.size(); ++i) {
    const auto& options = tool->info.options;
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const ProgramOption& o) { return o.name == words[i]; });
    if (option == options.end()) {
      throw ScriptSyntaxError(command.program + " has no option " + excerpt(words[i]) +
                              " (its options: " + optionNames(tool->info) + ")");
    }
    // Options are kept in a map, which would silently keep only one of two values.
    if (command.options.count(option->name) != 0) {
      throw ScriptSyntaxError(option->name + " is given twice");
    }
    std::string value;
    if (!option->flag) {
      // The next word is always the value, even when it looks like an option: in run p --csv --x,
      // "--x" is the value of --csv.
      if (++i == words.size()) throw ScriptSyntaxError(option->name + " needs a value");
      value = words[i];
    }
    // A flag is stored with an empty value, and commandText writes such an option without a value.
    command.options[option->name] = value;
  }
  return command;
}

}  // namespace

std::string commandText(const WorkbenchCommand& command) {
  switch (command.kind) {
    case WorkbenchCommand::Kind::Undo: return "undo";
    case WorkbenchCommand::Kind::Redo: return "redo";
    case WorkbenchCommand::Kind::Run: break;
  }
  std::string text = "run " + command.program;
  // The options come out in the map's order, sorted by name, not in the order they were given.
  for (const auto& [option, value] : command.options) {
    text += " " + option;
    if (!value.empty()) text += " " + scriptWord(value);
  }
  return text;
}

std::optional<WorkbenchCommand> parseWorkbenchCommand(std::string_view line,
                                                      const std::vector<WorkbenchTool>& tools) {
  const std::vector<std::string> words = scriptWords(line);
  if (words.empty()) return std::nullopt;
  if (words[0] == "run") return runCommand(words, tools);
  if (words[0] == "undo" || words[0] == "redo") {
    if (words.size() > 1) throw ScriptSyntaxError(words[0] + " takes no words after it");
    WorkbenchCommand command;
    command.kind = words[0] == "undo" ? WorkbenchCommand::Kind::Undo : WorkbenchCommand::Kind::Redo;
    return command;
  }
  // A line whose first word is not a command may still be a session line; the caller decides.
  return std::nullopt;
}

std::vector<WorkbenchCommand> parseWorkbenchScript(std::string_view script,
                                                   const std::string& sourceName,
                                                   const std::vector<WorkbenchTool>& tools) {
  std::vector<WorkbenchCommand> commands;
  int number = 0;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = scriptLineBody(script.substr(0, end), ++number);
    // A last line without a newline has end at npos, so substr takes the rest and the loop ends.
    script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
    try {
      if (auto command = parseWorkbenchCommand(line, tools)) {
        command->line = number;
        commands.push_back(std::move(*command));
        continue;
      }
      // A falsy result from parseScriptLine marks a blank or comment line.
      if (!parseScriptLine(line)) {
        // A blank or comment line: kept in a block so that its lines keep their numbers.
        if (!commands.empty()) commands.back().session += std::string(line) + "\n";
        continue;
      }
      // Session lines after undo or redo are refused, since they answer no program.
      if (commands.empty() || commands.back().kind != WorkbenchCommand::Kind::Run) {
        throw ScriptSyntaxError(
            "a session line must follow a run line (run PROGRAM), as the program it answers");
      }
      commands.back().session += std::string(line) + "\n";
    } catch (const ScriptSyntaxError& e) {
      // Adds source and line to the message of any line's error, for example "s.txt:7: ...".
      throw ScriptSyntaxError(sourceName + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return commands;
}

}  // namespace cad
