// Failures of the program itself (not the user's mistakes): each unwinds to the
// runner, which reports it on standard error and saves nothing.
#pragma once

#include <stdexcept>
#include <string>

namespace cad {

// A call named a position that an earlier call replaced, or that names nothing.
class StalePosition : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A host call was used against its contract (wrong kind of entity, bad index).
class HostMisuse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user side cannot give what the program waits for: a script that does not fit
// or ran out. `where` names the script file and line.
class ScriptMismatch : public std::runtime_error {
 public:
  ScriptMismatch(const std::string& where, const std::string& what)
      : std::runtime_error(where.empty() ? what : where + ": " + what) {}
};

// "End the program" from anywhere in a tool; the runner saves the drawing if asked.
struct EndProgram {
  int status = 0;
};

}  // namespace cad
