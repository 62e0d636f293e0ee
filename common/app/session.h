// One run of a program against a drawing and a user: the place where "end the
// program" and the program's own failures unwind to.
#pragma once

#include <functional>
#include <string>

#include "common/drawing/drawing.h"
#include "common/host/connection.h"
#include "common/host/user_side.h"

namespace cad {

struct ProgramInfo {
  std::string name;   // executable name, e.g. "brenlow"
  std::string title;  // title of message boxes that have none of their own
};

struct ProgramContext {
  UserSide& user;
  AutomationObjects& objects;
};

using ProgramBody = std::function<void(ProgramContext&)>;

enum ExitStatus : int {
  kExitOk = 0,
  kExitProgramEnded = 1,  // the program ended itself with a failure (host missing)
  kExitUsage = 2,
  kExitBadFile = 3,
  kExitScript = 4,
  kExitHostFault = 5,
};

struct SessionOutcome {
  int status = kExitOk;
  std::string error;  // the program's own failure, empty when none
  // Whether the drawing may be saved: the program ended normally.
  bool saveDrawing() const { return status == kExitOk; }
};

// Runs the body with `drawing` as the host's drawing (nullptr: no host available).
// Catches "end the program" and the program's own failures (script misfit, stale
// position, host misuse) and turns them into the outcome.
SessionOutcome RunSession(const ProgramInfo& info, const ProgramBody& body, Drawing* drawing,
                          UserSide& user);

}  // namespace cad
