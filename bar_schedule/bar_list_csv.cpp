/*
 * Writes the grid of BarListGrid as CSV text after the UTF-8 byte-order mark. Empty cells leave
 * nothing between their commas, and every line, the empty one included, ends with CR LF.
 */
#include "bar_schedule/bar_list_csv.h"

#include "common/text/utf8.h"

namespace morvik {

namespace {

std::string CsvField(const std::string& text) {
  // Only fields holding a comma, quote, CR or LF are quoted; the text a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

std::string BarListCsv(const BarList& list) {
  std::string csv(cad::kUtf8ByteOrderMark);
  for (const std::vector<BarListCell>& line : BarListGrid(list)) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (i > 0) csv += ',';
      const BarListCell& cell = line[i];
      if (cell.kind == BarListCell::Kind::Text) csv += CsvField(cell.text);
      if (cell.kind == BarListCell::Kind::Number) csv += BarListNumberText(cell);
    }
    csv += "\r\n";
  }
  return csv;
}

}  // namespace morvik
