// Correction, first half: the user selects a bar group and its record is loaded
// into the bar data dialog in correction mode.
#pragma once

#include <cstdint>

#include "common/host/document.h"

namespace pellick {

struct PellickRun;

// The "データ修正" button: hides the main window, lets the user select, and loads
// every selected group with six or more attributes into the dialog in turn (the
// last one stays). When none is found, says so and returns to the main window.
void StartCorrection(PellickRun& run);

// Fills the bar data dialog from the group's `count` attributes and puts the
// dialog into correction mode for that group.
void LoadBarGroup(PellickRun& run, cad::Position group, std::int32_t count);

}  // namespace pellick
