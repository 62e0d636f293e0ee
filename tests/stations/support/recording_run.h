// The in-memory host behind the recording host, with a scripted user that shares its
// log: for tests of the order of host calls and message boxes.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "tests/support/recording_host.h"

namespace sokuten::testing {

using cad::testing::Lines;
using cad::testing::Num;

struct RecordingRun {
  explicit RecordingRun(const std::string& scriptText = "")
      : script(scriptText),
        scripted(script, "test.session", false, console),
        host(drawing, scripted),
        doc(host, calls),
        user(scripted, calls) {}
  RecordingRun(const RecordingRun&) = delete;
  RecordingRun& operator=(const RecordingRun&) = delete;

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser scripted;
  cad::DrawingHost host;
  std::vector<std::string> calls;
  cad::testing::RecordingHost doc;
  cad::testing::RecordingUser user;
};

}  // namespace sokuten::testing
