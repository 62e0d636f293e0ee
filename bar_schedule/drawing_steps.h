// The steps after the sort: refuse what cannot be drawn, ask for the placement point,
// lay out the columns, draw the schedule and end the program.
#pragma once

#include "bar_schedule/morvik_run.h"
#include "common/drawing/entity.h"

namespace morvik {

// The placement message (OK/Cancel, system-modal, titled "配置点") and the point pick.
// Cancel ends the program.
cad::Point PickPlacementPoint(MorvikRun& run);

// Ends the program in every case: with a message and nothing drawn when there are no
// records, bars without a computable mass, or no usable scale; else after drawing.
[[noreturn]] void RunDrawingSteps(MorvikRun& run);

}  // namespace morvik
