// 実行 and Cancel of Form1: the run (station walk, special points, coordinate list,
// LandXML file) and the way out without drawing.
#pragma once

#include "stations/sokuten_run.h"

namespace sokuten {

// The program's option that asks for the coordinate list.
inline constexpr const char* kCoordinateListOption = "--csv";

// More stations than this in one run are refused (each takes up to three entities).
inline constexpr double kMostStations = 1e6;

// 実行: with no element picked says so and ends; reads the settings (a refusal is
// shown and the dialog stays); otherwise `loopend`, the scalable text size of the marks,
// the station walk, the special points when they are on, the coordinate list and the
// LandXML file when they were asked for, and the end of the program. A paper scale that is not a positive
// number (a layer scale with divisor 0, say) is told and ends the run with nothing drawn.
void RunCommand(SokutenRun& run);

// Cancel: `loopend` and the end of the program.
[[noreturn]] void CancelCommand(SokutenRun& run);

}  // namespace sokuten
