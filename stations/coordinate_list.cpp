#include "stations/coordinate_list.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "common/drawing/units.h"
#include "common/numbers/integer_conversion.h"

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

// v with a fixed number of decimals, rounded to nearest; no sign on a zero.
std::string Fixed(double v, int decimals) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string text(buffer, written.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string Metres(double units) { return Fixed(units / cad::kUnitsPerMetre, 3); }

// Six decimals; a direction that rounds up to 360 is written as 0.
std::string Degrees(double direction) {
  const std::string text = Fixed(direction, 6);
  return text == "360.000000" ? Fixed(0, 6) : text;
}

}  // namespace

void CoordinateList::add(std::string label, double chainage, const StationPoint& point) {
  rows_.push_back({std::move(label), chainage, point});
}

std::string CoordinateList::csv() const {
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return cad::roundHalfEven(rows_[a].chainage) < cad::roundHalfEven(rows_[b].chainage);
  });
  std::string out = std::string(kCoordinateListHeader) + kLineEnd;
  for (std::size_t i : order) {
    const CoordinateRow& row = rows_[i];
    out += Field(row.label) + "," + Metres(row.chainage) + "," + Metres(row.point.x) + "," +
           Metres(row.point.y) + "," + Degrees(WalkingDirection(row.point.normal)) + kLineEnd;
  }
  return out;
}

}  // namespace sokuten
