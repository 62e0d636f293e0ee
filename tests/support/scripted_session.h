// Runs a program body against a drawing with a session script given as text, and
// keeps the transcript: the common frame of the programs' session tests.
#pragma once

#include <sstream>
#include <string>

#include "common/app/session.h"
#include "common/user/scripted_user.h"
#include "common/user/transcript.h"

namespace cad::testing {

struct ScriptedRun {
  SessionOutcome outcome;
  std::string transcript;
};

// `drawing` may be nullptr: the program then finds no host. `extras`: the program's
// own options as given on the command line (nullptr: none).
inline ScriptedRun RunScripted(const ProgramInfo& info, const ProgramBody& body, Drawing* drawing,
                               const std::string& script, ProgramExtras* extras = nullptr) {
  std::istringstream input(script);
  std::ostringstream console;
  Transcript transcript;
  ScriptedUser user(input, "test.session", false, console, &transcript);
  SessionOutcome outcome = runSession(info, body, drawing, user, extras);
  return {outcome, transcript.text()};
}

}  // namespace cad::testing
