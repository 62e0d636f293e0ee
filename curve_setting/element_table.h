// The element table of a clothoid curve: an 8-row grid of two label/value column
// pairs, the two clothoids' values side by side and the whole curve's in merged cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry/figures.h"

namespace torvane {

// What the table shows, lengths in drawing units.
struct TableValues {
  std::int32_t ipNumber = 0;
  double ia = 0;  // degrees
  double a = 0;   // clothoid parameter, signed as stored
  double r = 0;
  double l = 0;   // clothoid length
  double d = 0;   // tangent length IP to KA
  double lc = 0;  // length of the circular arc
  double so = 0;  // chord KA to KE
};

struct TableLine {
  cad::Point from, to;
};

// A text centred on `at`.
struct TableText {
  std::string text;
  cad::Point at;
};

struct ElementTable {
  std::vector<TableLine> lines;
  std::vector<TableText> texts;
};

// The grid and its texts with the top-left corner at `topLeft`, on paper scale s:
// rows 6s high, label columns 12s and value columns 36s wide (96s by 48s in all).
// X, Y, XM and ΔR are worked out again from |A|, L and R; W = D - XM.
ElementTable LayOutElementTable(const TableValues& values, cad::Point topLeft, double s);

}  // namespace torvane
