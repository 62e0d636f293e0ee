// The elevation dialog "標高設定": walks the crossings farthest first, highlighting each
// contour while the user types its elevation, marks the CL, then asks for the
// insertion point of the profile.
#pragma once

#include "profile/dunmark_run.h"

namespace dunmark {

// Adds the controls and handlers of Form1.
void BuildElevationDialog(DunmarkRun& run);

// Shows Form1 at the farthest crossing with its contour highlighted.
void OpenElevationDialog(DunmarkRun& run);

}  // namespace dunmark
