// The drawing file a program saves after a session: for tests that keep a saved
// drawing as a fixture and check it is still what the program writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "tests/support/scripted_session.h"

namespace cad::testing {

// Runs the program on the drawing file with the session script (and the host version,
// when one is given) and returns the text the runner would save as the resulting
// drawing; empty when the run does not end normally.
inline std::string SavedDrawingText(const ProgramInfo& info, const ProgramBody& body,
                                    const std::filesystem::path& drawingFile,
                                    const std::filesystem::path& scriptFile,
                                    const std::string& hostVersion = "") {
  Drawing drawing = readDrawingFile(drawingFile);
  if (!hostVersion.empty()) drawing.hostVersion = hostVersion;
  std::ifstream script(scriptFile, std::ios::binary);
  std::ostringstream text;
  text << script.rdbuf();
  if (RunScripted(info, body, &drawing, text.str()).outcome.status != kExitOk) return {};
  std::ostringstream saved;
  writeDrawing(drawing, saved);
  return saved.str();
}

// The whole content of a file.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace cad::testing
