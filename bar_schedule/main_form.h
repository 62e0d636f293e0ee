// The main window Form1 "鉄筋表" (wording choice, "実行", "終了"), the About box Form2
// it opens on a Shift-click, and the progress window Form4.
#pragma once

#include "bar_schedule/morvik_run.h"

namespace morvik {

inline constexpr const char* kSortingLabel = "データソート中．．．";

void BuildMainWindow(MorvikRun& run);
void BuildAboutBox(MorvikRun& run);
void BuildProgressWindow(MorvikRun& run);

}  // namespace morvik
