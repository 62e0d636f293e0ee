// The main window "加工図作成" with its four buttons, and the About box it opens on a
// mouse press with Shift held.
#pragma once

namespace pellick {

struct PellickRun;

// Adds the buttons of the main window and the About box and wires their handlers.
void BuildMainMenu(PellickRun& run);

}  // namespace pellick
