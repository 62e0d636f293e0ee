/*
 * Connects to the host by ProgID and returns its application and document, or tells the user and
 * ends the run.
 */
#include "common/host/connection.h"

#include "common/host/host_errors.h"
#include "common/host/message_box.h"

namespace cad {

HostConnection connectToHost(AutomationObjects& objects, UserSide& user) {
  Application* app = objects.createObject(kHostProgId);
  if (app == nullptr) {
    msgBox(user, kHostMissingMessage, kOkOnly);
    throw EndProgram{1};
  }
  return HostConnection{*app, app->GetDoc()};
}

}  // namespace cad
