// The coordinate list surveyors stake out from: one row per marked station and per
// drawn special point, in walking order, written as CSV. Surveyors' axes: X is the
// northing (the drawing's y), Y the easting (the drawing's x), and a direction (方向角)
// is measured clockwise from X, that is from north.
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

  // The rows in walking order: by their chainage rounded to whole drawing units, the
  // station walk's before the special points' at the same chainage.
  std::vector<const CoordinateRow*> walkingOrder() const;

  // The CSV text (UTF-8 with a byte-order mark, so that a spreadsheet on a Japanese
  // desktop reads it as UTF-8; CRLF line ends): the header row, then the rows in
  // walking order. Columns: label, chainage in metres, X (northing) and Y (easting) in
  // metres, and the azimuth of the walking direction there, clockwise from north in
  // [0, 360), in decimal degrees and as degrees, minutes and seconds.
  std::string csv() const;

 private:
  std::vector<CoordinateRow> rows_;
};

// The header row of the list.
inline constexpr const char* kCoordinateListHeader =
    "測点,追加距離(m),X(m),Y(m),方向角(度),方向角(度分秒)";

// Drawing units as metres with three decimals, no sign on a zero ("12.345").
std::string MetresText(double units);

// The azimuth (方向角) of a walking direction given counterclockwise from +x (east):
// degrees clockwise from north, in [0, 360).
double Azimuth(double walkingDirection);

// Decimal degrees in [0, 360) as degrees, minutes and seconds to a tenth of a second,
// carried whole ("194°09′16.6″", "0°00′00.0″" for 359°59′59.97″).
std::string DegreesMinutesSeconds(double degrees);

}  // namespace sokuten
