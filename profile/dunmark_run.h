// The state of one run of Dunmark, shared by its two dialogs: the host, the user, the
// measuring line, the elevation walk over the crossings and the insertion point.
#pragma once

#include <utility>
#include <vector>

#include "common/app/session.h"
#include "common/forms/form.h"
#include "common/host/connection.h"
#include "profile/dunmark_texts.h"
#include "profile/elevation_walk.h"
#include "profile/virtual_line.h"

namespace dunmark {

// The elevation dialog and the datum dialog.
struct DunmarkForms {
  cad::Form form1{"Form1", kElevationCaption};
  cad::Form form2{"Form2", kDatumCaption};
};

struct DunmarkRun {
  DunmarkRun(cad::HostConnection connection, cad::UserSide& side, cad::ProgramExtras& options,
             VirtualLine measuringLine, std::vector<ContourCrossing> crossings)
      : host(connection), user(side), extras(options), line(measuringLine) {
    walk.records = std::move(crossings);
  }

  cad::HostConnection host;
  cad::UserSide& user;
  cad::ProgramExtras& extras;
  VirtualLine line;
  ElevationWalk walk;
  cad::Point insertion;
  DunmarkForms forms;
};

}  // namespace dunmark
