/*
 * Builds the bar list's XLSX workbook with libxlsxwriter, which writes only to a file. The
 * workbook goes into a PrivateFolder, is closed, then read back as bytes, and the folder is
 * removed when BarListXlsx returns or throws. Grid cells are written one by one, headings in bold
 * and numbers with a format shared per decimal count. Failing to make the folder, workbook, filter
 * or file throws XlsxError.
 */
#include "bar_schedule/bar_list_xlsx.h"

#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "bar_schedule/draw_schedule.h"

namespace morvik {

namespace {

// A folder only this process uses, removed with everything in it when the object goes.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; mkdtemp replaces the six X's in place, so the pattern is
    // copied into a writable, NUL-ended buffer first.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/morvik-xlsx-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      throw XlsxError("cannot make a temporary folder from " + pattern);
    }
    path_ = name.data();
  }
  ~PrivateFolder() {
    // Removal errors are dropped so that the destructor does not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Excel's number format of `decimals` decimals: "0", "0.00", "0.000".
std::string NumberFormat(int decimals) {
  return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

void Check(lxw_error error, const char* what) {
  if (error != LXW_NO_ERROR) throw XlsxError(std::string(what) + ": " + lxw_strerror(error));
}

}  // namespace

std::string BarListXlsx(const BarList& list) {
  PrivateFolder folder;
  const std::filesystem::path file = folder.path() / "bar_list.xlsx";
  lxw_workbook* workbook = workbook_new(file.c_str());
  if (workbook == nullptr) throw XlsxError("cannot start the workbook");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, ScheduleTitle(list.useSiWording));
  lxw_format* heading = workbook_add_format(workbook);
  format_set_bold(heading);
  std::map<int, lxw_format*> numberFormats;
  const auto formatOf = [&](int decimals) {
    // A new map entry starts as nullptr, so each decimal count gets one format, made on first use
    // and shared by every cell with that count.
    lxw_format*& format = numberFormats[decimals];
    if (format == nullptr) {
      format = workbook_add_format(workbook);
      format_set_num_format(format, NumberFormat(decimals).c_str());
    }
    return format;
  };

  const std::vector<std::vector<BarListCell>> grid = BarListGrid(list);
  for (std::size_t r = 0; r < grid.size(); ++r) {
    const auto row = static_cast<lxw_row_t>(r);
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      const BarListCell& cell = grid[r][c];
      const auto column = static_cast<lxw_col_t>(c);
      if (cell.kind == BarListCell::Kind::Text) {
        // Only row 0 gets the bold format; the totals' texts take none.
        worksheet_write_string(sheet, row, column, cell.text.c_str(), r == 0 ? heading : nullptr);
      } else if (cell.kind == BarListCell::Kind::Number) {
        worksheet_write_number(sheet, row, column, cell.number, formatOf(cell.decimals));
      }
    }
  }
  worksheet_set_column(sheet, 0, 0, 12, nullptr);
  worksheet_set_column(sheet, 1, 8, 16, nullptr);
  // Freezing one row keeps the headings in view; the filter below ends at row rows.size(), the
  // last bar, because the headings take row 0 (3 bars give rows 0 to 3).
  worksheet_freeze_panes(sheet, 1, 0);
  // The filter covers the headings and the bars only, so sorting through it leaves the
  // totals below the empty line where they are.
  Check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(list.rows.size()), 8),
        "cannot set the filter");
  Check(workbook_close(workbook), "cannot write the workbook");

  // The file exists only after workbook_close has written it, so it is read back here.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw XlsxError("cannot read back " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace morvik
