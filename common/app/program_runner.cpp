#include "common/app/program_runner.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "common/files/drawing_file.h"
#include "common/files/output_batch.h"
#include "common/files/svg_picture.h"
#include "common/user/scripted_user.h"
#include "common/user/session_script.h"
#include "common/user/transcript.h"

namespace cad {

namespace {

struct Options {
  std::string drawing;
  std::string out;
  std::string svg;
  std::string script;
  std::string transcript;
  std::string hostVersion;
  std::string dxfVersion = "2013";
  bool overwriteInput = false;
  std::map<std::string, std::string> extras;  // the program's own options, by name
};

bool samePath(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    return std::filesystem::equivalent(a, b, ec);
  }
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

// Refuses outputs that would overwrite the input drawing (unless asked) or each other.
std::optional<std::string> checkPaths(const ProgramInfo& info, const Options& o) {
  if (samePath(o.out, o.drawing) && !o.overwriteInput) {
    return "--out names the input drawing; add --overwrite-input to replace it";
  }
  if (samePath(o.svg, o.drawing) || samePath(o.transcript, o.drawing) ||
      samePath(o.script, o.out) || samePath(o.script, o.svg) || samePath(o.script, o.transcript)) {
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

// The whole script, every line checked before the program starts.
std::string readScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the script");
  std::ostringstream text;
  text << in.rdbuf();
  checkScriptText(text.str(), path);
  return text.str();
}

}  // namespace

int RunProgram(const ProgramInfo& info, const ProgramBody& body, int argc,
               const char* const* argv) {
  Options o;
  CLI::App cli{info.name + ": works on a drawing, driven by a session script or the terminal",
               info.name};
  cli.add_option("--drawing", o.drawing, "drawing to work on (without it, no host is available)")
      ->check(CLI::ExistingFile);
  cli.add_option("--out", o.out, "where to save the resulting drawing");
  cli.add_option("--svg", o.svg, "where to write the picture of the resulting drawing");
  cli.add_option("--script", o.script, "session script; without it, actions are read from the terminal")
      ->check(CLI::ExistingFile);
  cli.add_option("--transcript", o.transcript, "where to write everything shown to the user");
  cli.add_option("--host-version", o.hostVersion, "host version text the drawing host reports");
  cli.add_flag("--overwrite-input", o.overwriteInput, "allow --out to replace the input drawing");
  cli.add_option("--dxf-version", o.dxfVersion,
                 "DXF version of a .dxf output: 2013 (UTF-8) or 2000 (CP932, for older programs)")
      ->check(CLI::IsMember({"2013", "2000"}));
  for (const auto& option : info.options) {
    cli.add_option(option.name, o.extras[option.name], option.help);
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
    std::cerr << info.name << ": " << *problem << "\n";
    return kExitUsage;
  }

  // Warnings about the drawing files: what a file could not hold, told before saving.
  const auto warn = [&info](const std::string& what) {
    std::cerr << info.name << ": warning: " << what << "\n";
  };
  std::optional<Drawing> drawing;
  std::istringstream scriptText;
  try {
    if (!o.drawing.empty()) {
      drawing = readDrawingFile(o.drawing, warn);
      if (!o.hostVersion.empty()) drawing->hostVersion = o.hostVersion;
    }
    if (!o.script.empty()) scriptText.str(readScript(o.script));
  } catch (const std::exception& e) {
    std::cerr << info.name << ": " << e.what() << "\n";
    return kExitBadFile;
  }

  Transcript transcript;
  const bool interactive = o.script.empty();
  std::istream& input = interactive ? std::cin : scriptText;
  ScriptedUser user(input, interactive ? std::string("<stdin>") : o.script, interactive, std::cout,
                    &transcript);
  const SessionOutcome outcome = RunSession(info, body, drawing ? &*drawing : nullptr, user, &extras);

  try {
    if (!o.transcript.empty()) writeTextFileAtomically(transcript.text(), o.transcript);
    if (!outcome.error.empty()) {
      std::cerr << info.name << ": " << outcome.error << "\n"
                << info.name << ": nothing was saved\n";
      return outcome.status;
    }
    if (!interactive) {
      if (auto unread = user.firstUnreadAction()) {
        std::cerr << info.name << ": warning: the program ended before " << *unread << "\n";
      }
    }
    // Every output of the run, all or nothing; the transcript above stays either way,
    // to show what happened.
    OutputBatch batch;
    if (outcome.saveDrawing() && drawing) {
      DrawingFileOptions saving{{}, warn};
      if (o.dxfVersion == "2000") saving.dxf.version = DxfWriteOptions::Version::kR2000;
      if (!o.out.empty()) addDrawingFile(batch, *drawing, o.out, saving);
      if (!o.svg.empty()) batch.addText(o.svg, svgOf(*drawing));
    }
    if (outcome.saveDrawing()) {
      for (const auto& [option, content] : extras.outputs()) {
        batch.addText(*extras.value(option), content);
      }
    }
    batch.commit();
  } catch (const std::exception& e) {
    std::cerr << info.name << ": " << e.what() << "\n";
    return kExitBadFile;
  }
  return outcome.status;
}

}  // namespace cad
