// Pellick, the bar-bending drawing program: start-up and the run of its windows.
#pragma once

#include "common/app/session.h"

namespace pellick {

inline const cad::ProgramInfo kProgram{"pellick", "加工図作成"};

// Connects to the host (or reports that it is missing and ends), gives the bar
// record its initial values and runs the main window until the program ends.
void PellickMain(cad::ProgramContext& context);

}  // namespace pellick
