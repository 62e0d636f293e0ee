// Dunmark, the profile-from-contours tool: the program as the runner starts it.
#pragma once

#include "common/app/session.h"
#include "common/host/connection.h"

namespace dunmark {

// Message boxes without a title of their own show "Dunmark". `--csv FILE` writes the
// profile as a CSV file beside the drawing.
extern const cad::ProgramInfo kProgram;

// The run on a connected host: takes the measuring line and the contours, collects
// the crossings and runs the elevation and datum dialogs until the profile is drawn.
// Returns, or throws cad::EndProgram, when the run ends.
void RunDunmark(cad::HostConnection host, cad::UserSide& user, cad::ProgramExtras& extras);

// Connects to the host, then RunDunmark.
void DunmarkMain(cad::ProgramContext& context);

}  // namespace dunmark
