// The state of one run of Pellick: the host connection, the bar record and the
// windows and dialogs whose handlers do the work.
#pragma once

#include <cstddef>
#include <vector>

#include "bar_bending/bar_record.h"
#include "bar_bending/pellick_texts.h"
#include "common/forms/form.h"
#include "common/host/connection.h"
#include "common/host/user_side.h"

namespace pellick {

struct PellickRun {
  PellickRun(cad::HostConnection connection, cad::UserSide& side)
      : host(connection), user(side) {}

  cad::HostConnection host;
  cad::UserSide& user;

  BarRecord record;
  bool recordInitialised = false;

  cad::Form mainWindow{"Form1", kProgramTitle};
  cad::Form aboutBox{"Form2", kAboutCaption};
  cad::Form barData{"Form3", kBarDataCaption};
  cad::Form checkMode{"Form4", kCheckModeCaption};
  cad::Form checkWindow{"Form5", kCheckCaption};

  // The bar groups the data check collected, and the one shown (from 0).
  std::vector<cad::Position> barList;
  std::size_t currentBar = 0;

  std::vector<cad::Form*> forms() {
    return {&mainWindow, &aboutBox, &barData, &checkMode, &checkWindow};
  }
};

}  // namespace pellick
