// The state of one run of 測点, shared by its dialog and its passes: the host, the
// user, the program's options, the picked alignment and the two windows.
#pragma once

#include "common/app/session.h"
#include "common/forms/form.h"
#include "common/host/connection.h"
#include "stations/alignment.h"

namespace sokuten {

struct SokutenForms {
  cad::Form form1{"Form1", "測点"};
  cad::Form about{"about", "測点について"};
};

struct SokutenRun {
  SokutenRun(cad::HostConnection connection, cad::UserSide& side, cad::ProgramExtras& options)
      : host(connection), user(side), extras(options) {}

  cad::HostConnection host;
  cad::UserSide& user;
  cad::ProgramExtras& extras;
  Alignment alignment;
  SokutenForms forms;
};

}  // namespace sokuten
