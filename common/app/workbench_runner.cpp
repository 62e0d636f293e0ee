/*
 * Reads the workbench's command line, opens the drawing and drives the suite's tools in one of
 * three ways: the window if it is linked in, a parsed script or replayed transcript, or commands
 * typed on the terminal. Every way runs tools through one Workbench, which keeps undo steps and
 * writes a shared Transcript. After a script or terminal session the transcript is written first.
 * Then, only when every scripted run ended normally, the drawing, its SVG picture and the files of
 * the kept runs are committed together. runWorkbench turns any exception that escapes into
 * kExitUnexpected with a message.
 */
#include "common/app/workbench_runner.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "common/app/file_options.h"
#include "common/app/run_files.h"
#include "common/app/workbench.h"
#include "common/app/workbench_script.h"
#include "common/files/drawing_file.h"
#include "common/files/svg/svg_picture.h"
#include "common/user/dialog_text.h"
#include "common/user/scripted_user.h"
#include "common/user/session_script.h"

namespace cad {

// The workbench's window, present only where the window is built in (the workbench
// links it; a program, which reaches this file through the shared runner, does not).
bool runWorkbenchWindow(WorkbenchModel& model, std::string& why) __attribute__((weak));

namespace {

constexpr const char* kName = "workbench";

// script and replay are declared exclusive on the command line, so at most one of them names an
// input besides the drawing; the other fields come from FileOptions.
struct Options : FileOptions {
  std::string drawing;
  std::string out;
  std::string svg;
  std::string script;
  std::string replay;
  bool terminal = false;
};

// Messages go to standard error behind the program's name, so the terminal session's own output on
// standard output stays separate.
void report(const std::string& message) { std::cerr << kName << ": " << oneLine(message) << "\n"; }

// Returns only the first clash found, before any file is read or written; replacing the input
// drawing with --out is the one clash an option can allow.
std::optional<std::string> checkPaths(const Options& o) {
  if (samePath(o.out, o.drawing) && !o.overwriteInput) {
    return "--out names the input drawing; add --overwrite-input to replace it";
  }
  const std::string input = o.script.empty() ? o.replay : o.script;
  if (samePath(o.svg, o.drawing) || samePath(o.transcript, o.drawing) || samePath(input, o.out) ||
      samePath(input, o.svg) || samePath(input, o.transcript)) {
    return "an output file names an input file";
  }
  if (samePath(o.out, o.svg) || samePath(o.out, o.transcript) || samePath(o.svg, o.transcript)) {
    return "two outputs name the same file";
  }
  return std::nullopt;
}

// The runs of a script, one after another; the first that does not end normally ends
// the whole script with its status.
int playScript(Workbench& bench, const std::vector<WorkbenchTool>& tools,
               const std::vector<WorkbenchCommand>& commands, const std::string& source) {
  // Commands run in file order; undo and redo are checked first, so a script that undoes past its
  // first run stops with kExitScript instead of passing silently.
  for (const WorkbenchCommand& command : commands) {
    const std::string where = source + ":" + std::to_string(command.line);
    if (command.kind != WorkbenchCommand::Kind::Run) {
      const bool undo = command.kind == WorkbenchCommand::Kind::Undo;
      if (undo ? !bench.canUndo() : !bench.canRedo()) {
        report(where + ": there is no run to " + (undo ? "undo" : "redo") + "; nothing was saved");
        return kExitScript;
      }
      undo ? bench.undo() : bench.redo();
      continue;
    }
    // Each run reads only its own block from a fresh stream, and what the program prints is
    // collected in a string that is never shown.
    std::istringstream input(command.session);
    std::ostringstream console;
    ScriptedUser user(input, source, false, console, bench.transcript());
    user.startAtLine(command.line + 1);
    ProgramExtras extras;
    for (const auto& [option, value] : command.options) extras.setValue(option, value);
    const Workbench::RunResult result = bench.runTool(*findTool(tools, command.program), user, extras);
    // A failed run stops the script and its status becomes the process status; runUnguarded then
    // saves nothing but the transcript.
    if (!result.outcome.saveDrawing()) {
      report(where + ": " + command.program +
             (result.outcome.error.empty() ? " ended on a failure" : ": " + result.outcome.error) +
             "; nothing was saved");
      return result.outcome.status;
    }
    // Answers left unread after a normal end only warn; the script goes on.
    if (auto unread = user.firstUnreadAction()) {
      report("warning: " + command.program + " ended before " + *unread);
    }
  }
  return kExitOk;
}

// A person at the terminal: workbench commands between the runs, each run's answers
// as a program alone reads them, until the input ends.
void playTerminal(Workbench& bench, const std::vector<WorkbenchTool>& tools) {
  std::cout << "workbench: run PROGRAM [OPTIONS] | undo | redo; the end of input (Ctrl-D) ends\n"
            << "  programs:";
  for (const WorkbenchTool& tool : tools) std::cout << " " << tool.info.name;
  std::cout << "\n";
  std::string line;
  for (;;) {
    std::cout << "workbench> " << std::flush;
    // The end of input is a normal end; runUnguarded then saves.
    if (!std::getline(std::cin, line)) return;
    std::optional<WorkbenchCommand> command;
    try {
      command = parseWorkbenchCommand(scriptLineBody(line, 2), tools);
    } catch (const ScriptSyntaxError& e) {
      std::cout << "not accepted: " << e.what() << "\n";
      continue;
    }
    // A blank line is passed over quietly; any other line that is not a command is refused.
    if (!command) {
      if (!scriptWords(line).empty()) std::cout << "not accepted: write run PROGRAM, undo or redo\n";
      continue;
    }
    if (command->kind == WorkbenchCommand::Kind::Undo) {
      // The step's name is taken before undo, when it still names the step being undone.
      std::cout << (bench.canUndo() ? "undone: " + bench.undoName() : "nothing to undo") << "\n";
      bench.undo();
      continue;
    }
    if (command->kind == WorkbenchCommand::Kind::Redo) {
      std::cout << (bench.canRedo() ? "redone: " + bench.redoName() : "nothing to redo") << "\n";
      bench.redo();
      continue;
    }
    // The run reads its answers straight from standard input, between the workbench prompts, and
    // prints to the terminal.
    ScriptedUser user(std::cin, "<stdin>", true, std::cout, bench.transcript());
    ProgramExtras extras;
    for (const auto& [option, value] : command->options) extras.setValue(option, value);
    const Workbench::RunResult result =
        bench.runTool(*findTool(tools, command->program), user, extras);
    if (result.kept) {
      std::cout << command->program << " ended; its changes are one step to undo\n";
    } else {
      std::cout << command->program << " ended without a change to the drawing"
                << (result.outcome.error.empty() ? "" : ": " + result.outcome.error) << "\n";
    }
    // Input that ended during a run ends the session as well, with no further prompt.
    if (!std::cin) return;
  }
}

int runUnguarded(std::vector<WorkbenchTool> tools, int argc, const char* const* argv) {
  Options o;
  CLI::App cli{"workbench: runs the suite's tools one after another on one drawing, in a window, "
               "by a script or on the terminal",
               kName};
  cli.add_option("--drawing", o.drawing, "drawing to open (native or DXF)");
  cli.add_option("--out", o.out, "where a script or the terminal saves the drawing at the end");
  cli.add_option("--svg", o.svg, "where a script or the terminal writes the drawing's picture");
  CLI::Option* script = cli.add_option(
      "--script", o.script, "workbench script: run PROGRAM blocks of session lines, undo, redo");
  CLI::Option* replay =
      cli.add_option("--replay", o.replay, "a transcript whose commands and answers are played")
          ->excludes(script);
  cli.add_flag("--terminal", o.terminal, "commands and answers typed on the terminal, not a window")
      ->excludes(script)
      ->excludes(replay);
  addFileOptions(cli, o);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 gives 0 for help and version requests, which end the program as a success.
    return cli.exit(e) == 0 ? kExitOk : kExitUsage;
  }
  if (auto problem = checkPaths(o)) {
    report(*problem);
    return kExitUsage;
  }
  const bool scripted = !o.script.empty() || !o.replay.empty();
  // Neither a script, a replay nor --terminal means the window.
  const bool window = !scripted && !o.terminal;
  if (window && (!o.out.empty() || !o.svg.empty())) {
    report("--out and --svg are for a script or the terminal; in the window 保存 and "
           "名前を付けて保存 save the drawing");
    return kExitUsage;
  }

  const auto warn = [](const std::string& what) { report("warning: " + what); };
  Transcript transcript;
  Workbench bench(tools, &transcript);
  bench.setHostVersion(o.hostVersion);
  bench.setDxfEncoding(o.dxfEncoding);
  std::vector<WorkbenchCommand> commands;
  const std::string source = o.script.empty() ? o.replay : o.script;
  try {
    if (!o.drawing.empty()) bench.open(o.drawing, warn);
    if (scripted) {
      // The second argument tells the reader whether the source is a replayed transcript rather
      // than a script.
      commands = parseWorkbenchScript(readScriptFile(source, o.script.empty()), source, tools);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    report(e.what());
    return kExitBadFile;
  }

  int status = kExitOk;
  if (window) {
    std::string why;
    // An unresolved weak function has a null address, so it is checked before it is called.
    if (!runWorkbenchWindow) {
      why = "this build has no window: Qt 6 Widgets (Debian qt6-base-dev) was not found when it was built";
    }
    // On failure the window function returns false with the reason left in why.
    if (!runWorkbenchWindow || !runWorkbenchWindow(bench, why)) {
      report(why + "; --script or --terminal run the workbench without a window");
      return kExitUsage;
    }
  } else if (scripted) {
    status = playScript(bench, tools, commands, source);
  } else {
    playTerminal(bench, tools);
  }

  try {
    // Written even after a failed run, so the steps that led to the failure can be read.
    if (!o.transcript.empty()) writeTextFileAtomically(transcript.text(), o.transcript);
    // The window saves by itself; a failed script saves nothing more.
    if (status != kExitOk || window) return status;
    // The drawing and every file of the runs still kept, all or nothing.
    OutputBatch batch;
    std::vector<std::string> written;
    // With no drawing open, --out and --svg are passed over without a message.
    if (bench.drawing()) {
      if (!o.out.empty()) {
        addDrawingFile(batch, *bench.drawing(), o.out, savingOptions(o.dxfVersion, o.sfcSheet, warn));
        written.push_back(o.out);
      }
      if (!o.svg.empty()) {
        batch.addText(o.svg, svgOf(*bench.drawing()));
        written.push_back(o.svg);
      }
    }
    for (const auto& [path, content] : bench.keptOutputs()) {
      batch.addText(path, content);
      written.push_back(path);
    }
    batch.commit();
    if (o.terminal) std::cout << savedLine(written, "no --out") << "\n";
  } catch (const DrawingFileError& e) {
    report(e.what());
    return kExitBadFile;
  }
  return status;
}

}  // namespace

// Any exception ends the run before the batch commits, so each message says nothing was saved.
int runWorkbench(std::vector<WorkbenchTool> tools, int argc, const char* const* argv) {
  try {
    return runUnguarded(std::move(tools), argc, argv);
  } catch (const std::bad_alloc&) {
    report("out of memory; nothing was saved");
  } catch (const std::exception& e) {
    report(std::string("unexpected failure: ") + e.what() + "; nothing was saved");
  } catch (...) {
    report("unexpected failure; nothing was saved");
  }
  return kExitUnexpected;
}

}  // namespace cad
