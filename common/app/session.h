// One run of a program against a drawing and a user: the place where "end the
// program" and the program's own failures unwind to.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/host/connection.h"
#include "common/host/user_side.h"

namespace cad {

// An option of one program beyond the shared command line: a value the program reads
// (a grade, say), a file it writes beside the drawing (a coordinate list, a bar list),
// or a switch.
struct ProgramOption {
  std::string name;  // with its dashes, e.g. "--csv"
  std::string help;
  bool outputFile = false;
  bool flag = false;  // a switch that takes no value; given() tells whether it was set
};

struct ProgramInfo {
  std::string name;   // executable name, e.g. "brenlow"
  std::string title;  // title of message boxes that have none of their own
  std::vector<ProgramOption> options = {};
};

// What the user gave for the program's own options, and the files the program hands
// over for writing. The runner writes those with the drawing, all or nothing, and
// only when the run ends normally.
class ProgramExtras {
 public:
  // The text given for `option` (for an output file, its path); nullopt when not given.
  std::optional<std::string> value(const std::string& option) const;
  bool given(const std::string& option) const { return value(option).has_value(); }
  // Hands over the whole content of an output-file option; ignored when the user did
  // not ask for that file.
  void setOutput(const std::string& option, std::string content);

  void setValue(const std::string& option, std::string text) { values_[option] = std::move(text); }
  const std::map<std::string, std::string>& outputs() const { return outputs_; }

 private:
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> outputs_;
};

struct ProgramContext {
  UserSide& user;
  AutomationObjects& objects;
  ProgramExtras& extras;
};

using ProgramBody = std::function<void(ProgramContext&)>;

// One status per kind of failure; README.md lists them for users.
enum ExitStatus : int {
  kExitOk = 0,
  kExitProgramEnded = 1,  // the program ended itself with a failure (host missing)
  kExitUsage = 2,         // a bad command line
  kExitBadFile = 3,       // a file that cannot be read (missing, unreadable, a folder,
                          // faulty) or an output that cannot be written
  kExitScript = 4,        // the script did not fit what the program waited for, or ran out
  kExitHostFault = 5,     // a host call was misused (a stale position, a value out of bounds)
  kExitUnexpected = 6,    // a failure nobody expected: out of memory, a fault of the program
};

struct SessionOutcome {
  int status = kExitOk;
  std::string error;  // the program's own failure, empty when none
  // Whether the drawing may be saved: the program ended normally.
  bool saveDrawing() const { return status == kExitOk; }
};

// Runs the body with `drawing` as the host's drawing (nullptr: no host available).
// Catches "end the program", the program's own failures (script misfit, stale
// position, host misuse) and any other exception, and turns them into the outcome.
// `extras`: the program's own options (nullptr: none given).
SessionOutcome runSession(const ProgramInfo& info, const ProgramBody& body, Drawing* drawing,
                          UserSide& user, ProgramExtras* extras = nullptr);

}  // namespace cad
