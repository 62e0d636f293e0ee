// What the window sessions are compared with: the drawing an example's session script
// gives, as saved, and the example files themselves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "common/user/transcript.h"
#include "common/user/transcript_replay.h"
#include "tests/support/scripted_session.h"
#include "tests/window/window_application.h"

namespace cad::testing {

// The fixture of the whole sessions, one class for every file that plays them.
class WindowSession : public ::testing::Test {
 protected:
  void SetUp() override { windowApplication(); }
};

inline const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples";

inline std::string JsonOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

// The drawing the script gives, as saved.
inline std::string ScriptedResult(const ProgramInfo& info, const ProgramBody& body,
                                  const std::filesystem::path& drawingFile,
                                  const std::string& script, ProgramExtras* extras = nullptr) {
  Drawing drawing = readDrawingFile(drawingFile);
  const auto run = RunScripted(info, body, &drawing, script, extras);
  EXPECT_EQ(run.outcome.status, kExitOk) << run.outcome.error;
  return JsonOf(drawing);
}

// The text of an example's session script.
inline std::string ExampleScript(const std::filesystem::path& session) {
  std::ifstream in(kExamples / session);
  EXPECT_TRUE(in) << session;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The drawing a window session left is the one the equivalent script gives, and the
// one the session's transcript gives when replayed as a script.
inline void ExpectScriptAndReplayGive(const Drawing& drawing, const ProgramInfo& info,
                                      const ProgramBody& body,
                                      const std::filesystem::path& drawingFile,
                                      const std::string& script, const Transcript& transcript,
                                      ProgramExtras* extras = nullptr) {
  const std::string shown = JsonOf(drawing);
  EXPECT_EQ(ScriptedResult(info, body, drawingFile, script, extras), shown) << "the script";
  const std::string replay = scriptFromTranscript(transcript.text(), "window");
  EXPECT_EQ(ScriptedResult(info, body, drawingFile, replay, extras), shown)
      << "the replay:\n" << replay;
}

}  // namespace cad::testing
