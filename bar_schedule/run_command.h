// The run command behind "実行": read the selected bar groups and open the
// drawing-order dialog.
#pragma once

#include "bar_schedule/morvik_run.h"

namespace morvik {

// Walks the user's selection and reads every group in it. The final status of the
// selection is not looked at; a cancelled or empty selection reads nothing.
void CollectRecords(MorvikRun& run);

// Empties the detected marks, takes the wording from Option1(0), collects the records
// and shows Form3 without waiting for it.
void main3(MorvikRun& run);

}  // namespace morvik
