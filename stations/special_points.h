// `SpecialPointPass`: the second pass of a run. Labels the points where the geometry
// changes: BP (a start with a plus distance), EP (the end), BC/SP/EC of arcs and KA/KE
// of clothoids, each curve label with its IP number; drawn in the station style (a
// circle and the bare label) or the flag style (a leader square to the alignment with
// the station and the label, no SP).
#pragma once

#include <string>
#include <vector>

#include "common/host/document.h"
#include "stations/alignment.h"
#include "stations/coordinate_list.h"
#include "stations/run_settings.h"
#include "stations/station_point.h"

namespace sokuten {

// Where on its element a label sits.
enum class LabelPlace { kEntry, kMiddle, kExit };

struct SpecialPoint {
  std::string label;
  LabelPlace place = LabelPlace::kEntry;
  double chainage = 0;  // drawing units
  StationPoint point;   // the point and the left-hand normal of the walking direction
};

// Every labelled point of the alignment, element by element, entry before middle
// before exit.
std::vector<SpecialPoint> SpecialPoints(const Alignment& alignment, const RunSettings& settings);

// Draws the special points in the chosen style; each drawn label also goes to `list`
// when one is given (the flag text in the flag style). Middle points are drawn in the
// station style only.
void SpecialPointPass(cad::Document& doc, const RunSettings& settings, const Alignment& alignment,
                      const MarkSizes& sizes, CoordinateList* list);

}  // namespace sokuten
