// The profile as a CSV file for spreadsheets and design programs: one row per
// crossing in profile order, distance from the CL, elevation and the crossing's
// drawing coordinates, all in metres.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "profile/contour_crossing.h"

namespace dunmark {

// 図面x, 図面y: the drawing's own axes (x east, y north), not a surveyor's X and Y.
inline constexpr const char* kCsvHeader = "CLからの距離(m),標高(m),図面x(m),図面y(m)";

// UTF-8 text with a byte-order mark (a spreadsheet on a Japanese desktop then reads it
// as UTF-8) and the header row; lines end in CR LF. Every number is metres with three
// decimals (a millimetre); a skipped contour has an empty elevation.
std::string ProfileCsv(const std::vector<ContourCrossing>& records, std::size_t cl);

}  // namespace dunmark
