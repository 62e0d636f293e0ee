// The bar list as an XLSX workbook: one sheet named after the schedule's title, the
// list's grid with numbers stored as numbers and shown with the schedule's decimals,
// an autofilter over the headings and the bars (not the totals below them).
#pragma once

#include <stdexcept>
#include <string>

#include "bar_schedule/bar_list.h"

namespace morvik {

// The workbook could not be made (no temporary folder, a full disk).
class XlsxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the workbook. The writing library works on files, so the workbook is
// made in a private temporary folder (under TMPDIR, else /tmp), read back and removed.
std::string BarListXlsx(const BarList& list);

}  // namespace morvik
