/*
 * Runs one program body against an optional drawing host and a user, and turns every way the body
 * can end into a SessionOutcome. ProgramExtras carries the option values in and the output files
 * the body hands back.
 */
#include "common/app/session.h"

#include <new>
#include <optional>

#include "common/host/drawing_host.h"
#include "common/host/host_errors.h"

namespace cad {

namespace {

// Registers the drawing host under the host's ProgID when there is a drawing.
class HostObjects : public AutomationObjects {
 public:
  HostObjects(Drawing* drawing, UserSide& user) {
    // Without a drawing no DrawingHost is built, so createObject returns nullptr for every ProgID.
    if (drawing != nullptr) host_.emplace(*drawing, user);
  }
  Application* createObject(const std::string& progId) override {
    if (progId != kHostProgId || !host_) return nullptr;
    return &*host_;
  }

 private:
  std::optional<DrawingHost> host_;
};

}  // namespace

std::optional<std::string> ProgramExtras::value(const std::string& option) const {
  const auto found = values_.find(option);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void ProgramExtras::setOutput(const std::string& option, std::string content) {
  // Content is kept only for options that have a value. The runner later looks up each output's
  // path with value(option).
  if (given(option)) outputs_[option] = std::move(content);
}

SessionOutcome runSession(const ProgramInfo& info, const ProgramBody& body, Drawing* drawing,
                          UserSide& user, ProgramExtras* extras) {
  user.setProgramTitle(info.title);
  HostObjects objects(drawing, user);
  // `none` outlives the body call, so the context can refer to it when no extras are passed.
  ProgramExtras none;
  ProgramContext context{user, objects, extras != nullptr ? *extras : none};
  SessionOutcome outcome;
  try {
    body(context);
  } catch (const EndProgram& end) {
    // Status 0 counts as a normal end and allows saving; any other status blocks saving but leaves
    // error empty, so no failure message is printed.
    outcome.status = end.status == 0 ? kExitOk : kExitProgramEnded;
  } catch (const ScriptMismatch& e) {
    outcome = {kExitScript, e.what()};
  } catch (const StalePosition& e) {
    outcome = {kExitHostFault, std::string("stale position: ") + e.what()};
  } catch (const HostMisuse& e) {
    outcome = {kExitHostFault, std::string("host call misused: ") + e.what()};
  } catch (const std::bad_alloc&) {
    outcome = {kExitUnexpected, "out of memory"};
  } catch (const std::exception& e) {
    outcome = {kExitUnexpected, std::string("unexpected failure: ") + e.what()};
  } catch (...) {
    outcome = {kExitUnexpected, "unexpected failure"};
  }
  return outcome;
}

}  // namespace cad
