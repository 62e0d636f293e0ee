// The settings dialog Form1 "測点" with its defaults and enabling rules, and the About
// box `about` it opens on a left press on its background.
#pragma once

#include "stations/sokuten_run.h"

namespace sokuten {

// The frames holding the option buttons of the three mark rows.
inline constexpr const char* kTextRowFrame = "Frame4";
inline constexpr const char* kCircleRowFrame = "Frame5";
inline constexpr const char* kTickRowFrame = "Frame6";

void BuildStationDialog(SokutenRun& run);
void BuildAboutBox(SokutenRun& run);

}  // namespace sokuten
