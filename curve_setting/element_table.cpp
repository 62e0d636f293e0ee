/*
 * Lays out the curve's element table as lines and texts on a grid 96 s wide with 8 rows, each 6 s
 * high, running down from the top-left corner. LayOutElementTable recomputes X, Y, τ, XM, ΔR and W
 * from A, L and R through the same series. Layout then places each line and text in units of s.
 * Rows are numbered downward from 1, and horizontal edges run from 0 to 8.
 */
#include "curve_setting/element_table.h"

#include <cmath>

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "curve_setting/element_texts.h"

namespace torvane {

namespace {

// Column centres in units of s from the left edge.
constexpr double kLabel1 = 6, kLabel2 = 54;
// Each value column can be split at its centre: the Left and Right centres sit 9 s either side, so
// one row can hold two values.
constexpr double kValue1 = 30, kValue1Left = 21, kValue1Right = 39;
constexpr double kValue2 = 78, kValue2Left = 69, kValue2Right = 87;

class Layout {
 public:
  Layout(cad::Point topLeft, double s) : x0_(topLeft.x), y0_(topLeft.y), s_(s) {}

  // A vertical line at column x (units of s) from row edge `top` down to row edge `bottom`.
  void vertical(double x, int top, int bottom) {
    // Row edges are 6 s apart, so edge k lies 6·s·k below the top.
    table.lines.push_back({{x0_ + x * s_, y0_ - 6 * s_ * top}, {x0_ + x * s_, y0_ - 6 * s_ * bottom}});
  }
  void horizontal(int k) {
    table.lines.push_back({{x0_, y0_ - 6 * s_ * k}, {x0_ + 96 * s_, y0_ - 6 * s_ * k}});
  }
  void text(int row, double x, const std::string& text) {
    // Text is centred halfway down its row; row 1's text sits 3 s below the top.
    table.texts.push_back({text, {x0_ + x * s_, y0_ - 6 * s_ * (row - 0.5)}});
  }
  // The same value in both halves of a value column.
  void both(int row, double left, double right, double metres) {
    text(row, left, TableMetres(metres));
    text(row, right, TableMetres(metres));
  }

  ElementTable table;

 private:
  double x0_, y0_, s_;
};

}  // namespace

ElementTable LayOutElementTable(const TableValues& v, cad::Point topLeft, double s) {
  // A carries a sign for right bends; its magnitude is used so the table shows positive values.
  const double a = std::fabs(v.a);
  const double x = cad::ClothoidX(a, v.l);
  const double y = cad::ClothoidY(a, v.l);
  const double tau = cad::ClothoidTau(a, v.l);
  const double xm = cad::PolarX(x, tau + 90, v.r);
  const double dr = cad::PolarY(y, tau + 90, v.r) - v.r;
  const double w = v.d - xm;
  const std::string n = std::to_string(v.ipNumber);

  Layout t(topLeft, s);
  // Split lines stop where a value spans its whole column: value column 1 is split in row 2 and
  // rows 4 to 8, value column 2 in row 1 and rows 4 to 8.
  t.vertical(kValue1, 1, 2);
  t.vertical(kValue1, 3, 8);
  t.vertical(kValue2, 0, 1);
  t.vertical(kValue2, 3, 8);
  for (double column : {0.0, 12.0, 48.0, 60.0, 96.0}) t.vertical(column, 0, 8);
  for (int k = 0; k <= 8; ++k) t.horizontal(k);

  t.text(1, kLabel1, "IPNO");
  t.text(1, kValue1, "IP." + n);
  t.text(1, kLabel2, "Y");
  t.both(1, kValue2Left, kValue2Right, y / cad::kUnitsPerMetre);
  t.text(2, kLabel1, "KNO");
  t.text(2, kValue1Left, n + "-1");
  t.text(2, kValue1Right, n + "-2");
  t.text(2, kLabel2, "LC");
  t.text(2, kValue2, TableMetres(v.lc / cad::kUnitsPerMetre));
  t.text(3, kLabel1, "IA");
  t.text(3, kValue1, DmsText(v.ia));
  t.text(3, kLabel2, "CL");
  // CL is the whole curve, the arc plus both clothoids.
  t.text(3, kValue2, TableMetres((v.lc + 2 * v.l) / cad::kUnitsPerMetre));
  const struct {
    const char* label1;
    double value1;
    const char* label2;
    double value2;
  } kPairs[] = {{"R", v.r, "D", v.d}, {"L", v.l, "SO", v.so}, {"ΔR", dr, "W", w}, {"XM", xm, "A", a}};
  // Rows 4 to 7 each hold one pair, leaving row 8 for X alone.
  int row = 4;
  for (const auto& pair : kPairs) {
    t.text(row, kLabel1, pair.label1);
    t.both(row, kValue1Left, kValue1Right, pair.value1 / cad::kUnitsPerMetre);
    t.text(row, kLabel2, pair.label2);
    t.both(row, kValue2Left, kValue2Right, pair.value2 / cad::kUnitsPerMetre);
    ++row;
  }
  t.text(8, kLabel1, "X");
  t.both(8, kValue1Left, kValue1Right, x / cad::kUnitsPerMetre);
  return t.table;
}

}  // namespace torvane
