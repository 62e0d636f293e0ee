// The bar list as CSV for spreadsheets: UTF-8 with a byte-order mark, so that a
// Japanese spreadsheet takes it as UTF-8, and CR LF line ends.
#pragma once

#include <string>

#include "bar_schedule/bar_list.h"

namespace morvik {

// The grid of BarListGrid, one line per grid line, cells separated by commas; a cell
// holding a comma, a quote or a line break is quoted, its quotes doubled.
std::string BarListCsv(const BarList& list);

}  // namespace morvik
