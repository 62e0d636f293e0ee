#include "stations/coordinate_list.h"

#include <algorithm>
#include <numeric>

#include "common/numbers/integer_conversion.h"
#include "common/numbers/number_format.h"
#include "common/numbers/rounding.h"

namespace sokuten {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A field quoted when it holds a comma, a quote or a line break (quotes doubled).
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Metres(double units) { return cad::FormatPattern(units / 1000, "0.000"); }

// Six decimals; a direction that rounds up to 360 is written as 0.
std::string Degrees(double direction) {
  double shown = cad::RoundTo(direction, 6);
  if (shown >= 360) shown -= 360;
  return cad::FormatPattern(shown, "0.000000");
}

}  // namespace

void CoordinateList::add(std::string label, double chainage, const StationPoint& point) {
  rows_.push_back({std::move(label), chainage, point});
}

std::string CoordinateList::csv() const {
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return cad::RoundHalfEven(rows_[a].chainage) < cad::RoundHalfEven(rows_[b].chainage);
  });
  std::string out = std::string(kCoordinateListHeader) + kLineEnd;
  for (std::size_t i : order) {
    const CoordinateRow& row = rows_[i];
    out += Field(row.label) + "," + Metres(row.chainage) + "," + Metres(row.point.x) + "," +
           Metres(row.point.y) + "," +
           Degrees(WalkingDirection(row.point.normal)) + kLineEnd;
  }
  return out;
}

}  // namespace sokuten
