// The profile drawn from the crossings: the highest and lowest elevations the datum
// dialog shows, and the points the profile's lines join.
#pragma once

#include <cstddef>
#include <vector>

#include "common/geometry/figures.h"
#include "profile/contour_crossing.h"

namespace dunmark {

struct ElevationExtremes {
  double highest = 0;     // the largest elevation, at least 0
  double lowest = 10000;  // the smallest elevation above 0, at most 10000
};

ElevationExtremes ExtremesOf(const std::vector<ContourCrossing>& records);

// One point per record in list order, skipped records left out: x is the distance
// from the CL record plus x0, y is y0 plus the elevation above the DL in millimetres.
std::vector<cad::Point> ProfilePoints(const std::vector<ContourCrossing>& records, std::size_t cl,
                                      cad::Point insertion, double datum);

}  // namespace dunmark
