// A drawing with the in-memory host over it and a user who answers nothing: for
// reading entities and recording what is drawn, without a session.
#pragma once

#include <sstream>

#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"

namespace sokuten::testing {

struct HostedDrawing {
  explicit HostedDrawing(cad::Drawing d = {})
      : drawing(std::move(d)), user(script, "test.session", false, console), host(drawing, user) {}
  HostedDrawing(const HostedDrawing&) = delete;
  HostedDrawing& operator=(const HostedDrawing&) = delete;

  cad::Position at(cad::Handle handle) { return host.positionOf(handle); }

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
};

}  // namespace sokuten::testing
