#include "common/app/program_runner.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "common/app/file_options.h"
#include "common/app/run_files.h"
#include "common/app/window_loader.h"
#include "common/files/drawing_file.h"
#include "common/files/output_batch.h"
#include "common/files/svg/svg_picture.h"
#include "common/user/dialog_text.h"
#include "common/user/scripted_user.h"
#include "common/user/session_script.h"
#include "common/user/transcript.h"
#include "common/user/transcript_replay.h"

namespace cad {

namespace {

struct Options : FileOptions {
  std::string drawing;
  std::string out;
  std::string svg;
  std::string script;
  std::string replay;
  bool window = false;
  std::map<std::string, std::string> extras;  // the program's own options, by name
};

// Refuses outputs that would overwrite the input drawing (unless asked) or each other.
std::optional<std::string> checkPaths(const ProgramInfo& info, const Options& o) {
  if (samePath(o.out, o.drawing) && !o.overwriteInput) {
    return "--out names the input drawing; add --overwrite-input to replace it";
  }
  if (samePath(o.svg, o.drawing) || samePath(o.transcript, o.drawing) ||
      samePath(o.script, o.out) || samePath(o.script, o.svg) || samePath(o.script, o.transcript) ||
      samePath(o.replay, o.out) || samePath(o.replay, o.svg) || samePath(o.replay, o.transcript)) {
    return "an output file names an input file";
  }
  std::vector<std::string> outputs{o.out, o.svg, o.transcript};
  for (const auto& option : info.options) {
    const auto given = o.extras.find(option.name);
    if (!option.outputFile || given == o.extras.end()) continue;
    if (samePath(given->second, o.drawing) || samePath(given->second, o.script)) {
      return option.name + " names an input file";
    }
    outputs.push_back(given->second);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (samePath(outputs[i], outputs[j])) return "two outputs name the same file";
    }
  }
  return std::nullopt;
}

// The whole script, every line checked before the program starts; a transcript
// to replay is first turned into the script of its answers.
std::string readScript(const std::string& path, bool transcript) {
  const std::string script = readScriptFile(path, transcript);
  checkScriptText(script, path);
  return script;
}

// What the window shows in its prompt line when the run is over.
std::string windowOutcome(const SessionOutcome& outcome, bool saved, const std::string& out) {
  if (!outcome.error.empty()) return "中断しました（図面は保存していません）: " + outcome.error;
  if (saved && !out.empty()) return "終了しました。図面を保存しました: " + out;
  return "終了しました。図面は保存していません。";
}

// One line on standard error, whatever the message holds.
void report(const ProgramInfo& info, const std::string& message) {
  std::cerr << info.name << ": " << oneLine(message) << "\n";
}

int runUnguarded(const ProgramInfo& info, const ProgramBody& body, int argc,
               const char* const* argv) {
  Options o;
  CLI::App cli{info.name + ": works on a drawing, driven by a session script or the terminal",
               info.name};
  // A missing or unreadable --drawing or --script is a bad file (status 3), found when
  // it is read, not a bad command line.
  cli.add_option("--drawing", o.drawing, "drawing to work on (without it, no host is available)");
  cli.add_option("--out", o.out, "where to save the resulting drawing");
  cli.add_option("--svg", o.svg, "where to write the picture of the resulting drawing");
  CLI::Option* script =
      cli.add_option("--script", o.script, "session script; without it, actions are read from the terminal");
  CLI::Option* replay =
      cli.add_option("--replay", o.replay, "a transcript whose answers are played as a session script")
          ->excludes(script);
  cli.add_flag("--window", o.window, "a desktop window: the user picks and answers with mouse and keyboard")
      ->excludes(script)
      ->excludes(replay);
  addFileOptions(cli, o);
  for (const auto& option : info.options) {
    if (option.flag) {
      cli.add_flag(option.name, option.help);
    } else {
      cli.add_option(option.name, o.extras[option.name], option.help);
    }
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? kExitOk : kExitUsage;
  }
  ProgramExtras extras;
  for (const auto& option : info.options) {
    if (cli.count(option.name) > 0) {
      extras.setValue(option.name, o.extras[option.name]);
    } else {
      o.extras.erase(option.name);
    }
  }
  if (auto problem = checkPaths(info, o)) {
    report(info, *problem);
    return kExitUsage;
  }

  // Warnings about the drawing files: what a file could not hold, told before saving.
  const auto warn = [&info](const std::string& what) { report(info, "warning: " + what); };
  std::optional<Drawing> drawing;
  std::istringstream scriptText;
  try {
    if (!o.drawing.empty()) {
      drawing = readDrawingFile(o.drawing, warn, DxfReadOptions{o.dxfEncoding});
      if (!o.hostVersion.empty()) drawing->hostVersion = o.hostVersion;
    }
    if (!o.script.empty()) scriptText.str(readScript(o.script, false));
    if (!o.replay.empty()) scriptText.str(readScript(o.replay, true));
  } catch (const std::bad_alloc&) {
    throw;  // not a fault of the file
  } catch (const std::exception& e) {
    report(info, e.what());
    return kExitBadFile;
  }

  Transcript transcript;
  std::unique_ptr<WindowFrontEnd> window;
  if (o.window) {
    std::string why;
    window = loadWindowFrontEnd(
        {info.name, o.drawing, o.out, drawing ? &*drawing : nullptr, &transcript}, why);
    if (!window) {
      report(info, "--window: " + why);
      return kExitUsage;
    }
  }
  const bool scripted = !o.script.empty() || !o.replay.empty();
  std::istream& input = scripted ? scriptText : std::cin;
  ScriptedUser terminal(input, scripted ? (o.script.empty() ? o.replay : o.script) : "<stdin>",
                        !scripted, std::cout, &transcript);
  UserSide& user = window ? window->user() : terminal;
  const SessionOutcome outcome = runSession(info, body, drawing ? &*drawing : nullptr, user, &extras);
  const bool keep = outcome.saveDrawing() && (!window || window->keepsDrawing());
  // The window stays open on the result until the person closes it.
  struct FinishWindow {
    WindowFrontEnd* window;
    std::string outcome;
    ~FinishWindow() {
      if (window) window->finish(outcome);
    }
  } finishWindow{window.get(), windowOutcome(outcome, keep, o.out)};

  try {
    if (!o.transcript.empty()) writeTextFileAtomically(transcript.text(), o.transcript);
    if (!outcome.error.empty()) {
      report(info, outcome.error + "; nothing was saved");
      return outcome.status;
    }
    if (scripted) {
      if (auto unread = terminal.firstUnreadAction()) {
        report(info, "warning: the program ended before " + *unread);
      }
    }
    // Every output of the run, all or nothing; the transcript above stays either way,
    // to show what happened.
    OutputBatch batch;
    std::vector<std::string> written;
    if (keep && drawing) {
      const DrawingFileOptions saving = savingOptions(o.dxfVersion, o.sfcSheet, warn);
      if (!o.out.empty()) {
        addDrawingFile(batch, *drawing, o.out, saving);
        written.push_back(o.out);
      }
      if (!o.svg.empty()) {
        batch.addText(o.svg, svgOf(*drawing));
        written.push_back(o.svg);
      }
    }
    if (keep) {
      for (const auto& [option, content] : extras.outputs()) {
        batch.addText(*extras.value(option), content);
        written.push_back(*extras.value(option));
      }
    }
    batch.commit();
    // A person at the terminal is told where the results went (the transcript too).
    if (!scripted && !window) {
      if (!o.transcript.empty()) written.push_back(o.transcript);
      std::cout << savedLine(written, !keep ? "the program ended without a result to keep"
                                            : "no --out") << "\n";
    }
  } catch (const DrawingFileError& e) {
    report(info, e.what());
    finishWindow.outcome = std::string("図面を保存できませんでした: ") + e.what();
    return kExitBadFile;
  }
  return outcome.status;
}

}  // namespace

int runProgram(const ProgramInfo& info, const ProgramBody& body, int argc,
               const char* const* argv) {
  // Whatever goes wrong ends the program with one line and a status, never an abort;
  // the outputs are written last and all or nothing, so none is left behind.
  try {
    return runUnguarded(info, body, argc, argv);
  } catch (const std::bad_alloc&) {
    report(info, "out of memory; nothing was saved");
  } catch (const std::exception& e) {
    report(info, std::string("unexpected failure: ") + e.what() + "; nothing was saved");
  } catch (...) {
    report(info, "unexpected failure; nothing was saved");
  }
  return kExitUnexpected;
}

}  // namespace cad
