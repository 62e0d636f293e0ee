// Start-up of every program: create the host's automation object by its ProgID and
// hold the application and document objects for the whole run.
#pragma once

#include <string>

#include "common/host/document.h"
#include "common/host/user_side.h"

namespace cad {

inline constexpr const char* kHostProgId = "CivilDrawing.Host";
inline constexpr const char* kHostMissingMessage = "CADがインストールされていません。終了します。";

// Creates automation objects by ProgID; nullptr when none is registered.
class AutomationObjects {
 public:
  virtual ~AutomationObjects() = default;
  virtual Application* createObject(const std::string& progId) = 0;
};

struct HostConnection {
  Application& app;
  Document& doc;
};

// Connects to the host; when it is missing, shows the one message (OK only) and
// ends the program with a non-zero status.
HostConnection connectToHost(AutomationObjects& objects, UserSide& user);

}  // namespace cad
