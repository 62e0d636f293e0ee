// A program's session through the window on one of the example drawings, checked at
// its end against the example's script and against the replay of its own transcript.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/window/session_results.h"
#include "tests/window/window_driver.h"

namespace cad::testing {

struct ExampleSession {
  // `drawingFile` under examples/, as "clothoid/road_axis.json".
  explicit ExampleSession(const std::filesystem::path& drawingFile)
      : file(kExamples / drawingFile),
        drawing(readDrawingFile(file)),
        driver(&drawing, &transcript) {}

  // Runs the program through the window, which must end it normally; the drawing is
  // then the one `script` gives, and the one the window's transcript replays to.
  void runAndCompare(const ProgramInfo& info, const ProgramBody& body, const std::string& script,
                     ProgramExtras* extras = nullptr) {
    const SessionOutcome outcome = driver.run(info, body, extras);
    ASSERT_EQ(outcome.status, kExitOk) << outcome.error;
    ExpectScriptAndReplayGive(drawing, info, body, file, script, transcript, extras);
  }

  std::filesystem::path file;
  Drawing drawing;
  Transcript transcript;
  WindowDriver driver;
};

}  // namespace cad::testing
