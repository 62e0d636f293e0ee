// The profile as a CSV file for spreadsheets and design programs: one row per
// crossing in profile order, distance from the CL and elevation in metres, x and y.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "profile/contour_crossing.h"

namespace dunmark {

inline constexpr const char* kCsvHeader = "CLからの距離(m),標高(m),X,Y";

// UTF-8 text with the header row; lines end in CR LF. Distances and elevations have
// three decimals (a millimetre), x and y three decimals of drawing units; a skipped
// contour has an empty elevation.
std::string ProfileCsv(const std::vector<ContourCrossing>& records, std::size_t cl);

}  // namespace dunmark
