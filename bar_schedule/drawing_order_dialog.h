// The drawing-order dialog Form3 "作図順指定": the detected marks and the order built
// from them, each in a window of ten buttons with a scroll bar, the two drawing
// buttons, and taking the order over from an earlier schedule's title.
#pragma once

#include "bar_schedule/morvik_run.h"

namespace morvik {

inline constexpr int kWindowButtons = 10;

// Adds the controls and handlers of Form3 (all mark buttons and scroll bars hidden,
// "指定順" disabled); the form is topmost and centred.
void BuildDrawingOrderDialog(MorvikRun& run);

// The dialog's Load: the first ten detected marks on Command1, VScroll1 when there
// are more, both windows at the top.
void LoadDrawingOrderDialog(MorvikRun& run);

// "作図順読込": asks for a schedule title, reads its "作図順" and makes it the order,
// keeping only detected marks (each once); a count that does not fit its marks is
// refused with a message. The dialog is hidden during the pick and shown again.
void LoadOrderFromTable(MorvikRun& run);

}  // namespace morvik
