/*
 * Implements the file helpers that the program runner and the workbench share: comparing two
 * paths, reading a script or a transcript's answers whole, building the options a drawing is saved
 * with, and the closing summary line.
 */
#include "common/app/run_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/user/transcript_replay.h"

namespace cad {

// When both files exist, equivalent compares the files themselves, so a link and its target match;
// otherwise weakly_canonical resolves what exists and normalises the rest, so "out/a.dxf" and
// "out/./a.dxf" match before either is written.
bool samePath(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    return std::filesystem::equivalent(a, b, ec);
  }
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

std::string readScriptFile(const std::string& path, bool transcript) {
  const char* what = transcript ? "transcript" : "script";
  std::error_code ec;
  // A folder is refused here, so the error names it as a folder rather than as a failed open or
  // read.
  if (std::filesystem::is_directory(path, ec)) {
    throw std::runtime_error(path + ": is a folder, not a " + what);
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the " + what + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  // bad() separates a failed read from an empty file, which yields an empty script.
  if (in.bad()) throw std::runtime_error(path + ": cannot read the " + what);
  return transcript ? scriptFromTranscript(text.str(), path) : text.str();
}

DrawingFileOptions savingOptions(const std::string& dxfVersion, const std::string& sfcSheet,
                                 std::function<void(const std::string&)> warn) {
  DrawingFileOptions options{{}, std::move(warn), sfcSheetOf(sfcSheet)};
  // Any version text other than "2000" keeps the default DXF version.
  if (dxfVersion == "2000") options.dxf.version = DxfWriteOptions::Version::kR2000;
  return options;
}

std::string savedLine(const std::vector<std::string>& written, const std::string& whyNothing) {
  if (written.empty()) return "done: nothing was saved (" + whyNothing + ")";
  std::string list;
  // Example: {"a.dxf", "b.svg"} gives "done: saved a.dxf, b.svg".
  for (const std::string& path : written) list += (list.empty() ? "" : ", ") + path;
  return "done: saved " + list;
}

}  // namespace cad
