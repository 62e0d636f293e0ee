// The datum dialog "ＤＬ設定": shows the highest and lowest elevations, takes the DL
// and draws the profile; the measuring line gets its colour back and the run ends.
#pragma once

#include "profile/dunmark_run.h"

namespace dunmark {

// The option that writes the profile as a CSV file.
inline constexpr const char* kCsvOption = "--csv";

// Adds the controls and handlers of Form2.
void BuildDatumDialog(DunmarkRun& run);

// Fills in the highest and lowest elevations and shows Form2.
void OpenDatumDialog(DunmarkRun& run);

}  // namespace dunmark
