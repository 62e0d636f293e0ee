// `StationWalk`: the first pass of a run. Walks the alignment from the first station
// in steps of the station step and marks each station with a circle, a text and a
// tick bar across the alignment, as the three mark rows ask.
#pragma once

#include "common/host/document.h"
#include "stations/alignment.h"
#include "stations/coordinate_list.h"
#include "stations/run_settings.h"

namespace sokuten {

// The first station: the start chainage when there is no plus distance, else the
// first multiple of the step beyond it.
double FirstStation(double startChainage, double plus, double step);

// Marks every station in [start, end) of each element (a station on the joint of two
// elements belongs to the later one, one on the alignment's end is not marked). Each
// station that gets at least one mark also goes to `list` when one is given, with its
// station text whether or not the text row draws it. `settings.stationStep()` must
// not be 0.
void StationWalk(cad::Document& doc, const RunSettings& settings, const Alignment& alignment,
                 const MarkSizes& sizes, CoordinateList* list);

}  // namespace sokuten
