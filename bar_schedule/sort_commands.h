// The two sorts of the run as the dialog starts them: the progress window is shown
// while the records are put in order, and the order text for the title is set.
#pragma once

#include "bar_schedule/morvik_run.h"

namespace morvik {

// Alphabetical order of the marks; orderText "アルファベット順".
void SortAlphabetical(MorvikRun& run);

// The order given in the dialog; orderText "m,mark1,...,markm".
void SortBySpecifiedOrder(MorvikRun& run);

}  // namespace morvik
