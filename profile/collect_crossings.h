// Collecting the crossings: every point where the measuring line meets a selected
// contour, one record per point, ordered farthest first.
#pragma once

#include <vector>

#include "common/host/interaction.h"
#include "profile/contour_crossing.h"
#include "profile/virtual_line.h"

namespace dunmark {

// Walks the selection: every member but the line itself adds one record per point
// where the line meets it; every member is then shown unselected. Afterwards removes
// the point marks, orders the records farthest first and clears the selection.
std::vector<ContourCrossing> CollectCrossings(cad::Document& doc, const VirtualLine& line,
                                              const cad::SelectionOutcome& selection);

}  // namespace dunmark
