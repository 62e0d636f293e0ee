// Torvane, the curve setting-out tool: the program as the runner starts it.
#pragma once

#include "common/app/session.h"

namespace torvane {

// Message boxes without a title of their own show "Torvane".
inline const cad::ProgramInfo kProgram{"torvane", "Torvane"};

// Connects to the host, picks the two tangents, shows the curve type dialog and runs
// the dialogs until a curve is drawn (which ends the program) or the user stops.
void TorvaneMain(cad::ProgramContext& context);

}  // namespace torvane
