// The coordinate list surveyors stake out from: one row per marked station and per
// drawn special point, in walking order, written as CSV.
#pragma once

#include <string>
#include <vector>

#include "stations/station_point.h"

namespace sokuten {

struct CoordinateRow {
  std::string label;    // as drawn
  double chainage = 0;  // drawing units
  StationPoint point;
};

class CoordinateList {
 public:
  // Rows come from the station walk first, then from the special points; each pass in
  // walking order.
  void add(std::string label, double chainage, const StationPoint& point);
  const std::vector<CoordinateRow>& rows() const { return rows_; }

  // The CSV text (UTF-8, CRLF line ends): the header row, then the rows ordered by
  // their chainage rounded to whole drawing units, the station walk's before the
  // special points' at the same chainage. Columns: label, chainage in metres, x and y
  // in metres (the drawing's own axes), and the walking direction of the alignment
  // there in degrees counterclockwise from +x, in [0, 360).
  std::string csv() const;

 private:
  std::vector<CoordinateRow> rows_;
};

// The header row of the list.
inline constexpr const char* kCoordinateListHeader = "測点,追加距離(m),x(m),y(m),方向角(度)";

}  // namespace sokuten
