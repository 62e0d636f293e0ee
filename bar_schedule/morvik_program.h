// Morvik, the bar schedule tool: the program as the runner starts it.
#pragma once

#include "bar_schedule/bar_list_files.h"
#include "common/app/session.h"

namespace morvik {

// Message boxes without a title of their own show "鉄筋表". The options ask for the
// bar list files written with the schedule.
inline const cad::ProgramInfo kProgram{"morvik", "鉄筋表", BarListOptions()};

// Refuses unusable option values, connects to the host, shows the main window and
// runs the dialogs until the program ends (after drawing, on "終了", or on a refusal).
void MorvikMain(cad::ProgramContext& context);

}  // namespace morvik
