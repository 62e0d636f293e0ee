/*
 * Builds the staking-out CSV. Rows are collected in call order and sorted by rounded chainage when
 * written. Each row's label is quoted as needed, the chainage and coordinates become metres with
 * three decimals, and the walking direction becomes an azimuth, written both as decimal degrees
 * and as degrees, minutes and seconds.
 */
#include "stations/coordinate_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/drawing/units.h"
#include "common/geometry/rotation.h"
#include "common/text/utf8.h"
#include "common/numbers/integer_conversion.h"

namespace sokuten {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A field quoted when it holds a comma, a quote or a line break (quotes doubled).
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each quote is doubled: a"b is written as "a""b".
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
  // A negative value that rounds to zero is written unsigned: -0.0004 becomes "-0.000" and then
  // "0.000".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Six decimals; a direction that rounds up to 360 is written as 0.
std::string Degrees(double direction) {
  const std::string text = Fixed(direction, 6);
  // Example: 359.9999996 rounds to "360.000000" and is written as "0.000000", keeping the column
  // in [0, 360).
  return text == "360.000000" ? Fixed(0, 6) : text;
}

std::string TwoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string MetresText(double units) { return Fixed(units / cad::kUnitsPerMetre, 3); }

// Example: east (0) gives 90, north (90) gives 0, and west (180) gives -90, which is wrapped to
// 270.
double Azimuth(double walkingDirection) { return cad::wrapDegrees(90 - walkingDirection); }

std::string DegreesMinutesSeconds(double degrees) {
  constexpr long long kTenthsInTurn = 360LL * 36000;
  // The value is counted in tenths of a second and rounded before splitting, so 359°59′59.97″
  // reaches a full turn and the modulo makes it 0. Example: 194.1546 gives 6989566 tenths, which
  // splits into 194°, 09′ and 16.6″.
  long long tenths = std::llround(degrees * 36000) % kTenthsInTurn;
  // The modulo of a negative angle stays negative, so one full turn is added back.
  if (tenths < 0) tenths += kTenthsInTurn;
  const long long whole = tenths / 36000;
  const long long minutes = tenths / 600 % 60;
  const long long secondTenths = tenths % 600;
  return std::to_string(whole) + "°" + TwoDigits(minutes) + "′" + TwoDigits(secondTenths / 10) +
         "." + std::to_string(secondTenths % 10) + "″";
}

void CoordinateList::add(std::string label, double chainage, const StationPoint& point) {
  rows_.push_back({std::move(label), chainage, point});
}

std::vector<const CoordinateRow*> CoordinateList::walkingOrder() const {
  std::vector<const CoordinateRow*> order;
  order.reserve(rows_.size());
  for (const CoordinateRow& row : rows_) order.push_back(&row);
  // stable_sort keeps rows with equal rounded chainage in the order they were added, which puts
  // station rows before special points. The pointers stay valid only until the next add.
  std::stable_sort(order.begin(), order.end(), [](const CoordinateRow* a, const CoordinateRow* b) {
    return cad::roundHalfEven(a->chainage) < cad::roundHalfEven(b->chainage);
  });
  return order;
}

std::string CoordinateList::csv() const {
  std::string out = std::string(cad::kUtf8ByteOrderMark) + kCoordinateListHeader + kLineEnd;
  for (const CoordinateRow* row : walkingOrder()) {
    const double azimuth = Azimuth(WalkingDirection(row->point.normal));
    // The drawing's y goes in the X column and its x in the Y column, following the surveyors'
    // axes.
    out += Field(row->label) + "," + MetresText(row->chainage) + "," + MetresText(row->point.y) +
           "," + MetresText(row->point.x) + "," + Degrees(azimuth) + "," +
           DegreesMinutesSeconds(azimuth) + kLineEnd;
  }
  return out;
}

}  // namespace sokuten
