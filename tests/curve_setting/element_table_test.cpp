#include "curve_setting/element_table.h"

#include <gtest/gtest.h>

#include <map>

namespace torvane {
namespace {

// A 100 m, R 200 m at IP 5, IA 40°; D, LC and SO as a drawing would give them.
TableValues Example() {
  TableValues v;
  v.ipNumber = 5;
  v.ia = 40;
  v.a = -100000;  // the sign of the stored parameter does not show
  v.r = 200000;
  v.l = 50000;
  v.d = 98123.4;
  v.lc = 89626.5;
  v.so = 49965.3;
  return v;
}

// The texts by their cell: row (1 to 8) and column centre (units of s from the left).
std::map<std::pair<int, double>, std::string> Cells(const ElementTable& t, cad::Point topLeft,
                                                    double s) {
  std::map<std::pair<int, double>, std::string> cells;
  for (const TableText& text : t.texts) {
    const double column = (text.at.x - topLeft.x) / s;
    const double row = (topLeft.y - text.at.y) / (6 * s) + 0.5;
    cells[{static_cast<int>(row), column}] = text.text;
  }
  return cells;
}

TEST(ElementTable, CellTextsForA100R200) {
  const cad::Point topLeft{1000, 5000};
  const ElementTable t = LayOutElementTable(Example(), topLeft, 10);
  const std::map<std::pair<int, double>, std::string> expected{
      {{1, 6}, "IPNO"}, {{1, 30}, "IP.5"},    {{1, 54}, "Y"},      {{1, 69}, "2.081"},
      {{1, 87}, "2.081"},
      {{2, 6}, "KNO"},  {{2, 21}, "5-1"},     {{2, 39}, "5-2"},    {{2, 54}, "LC"},
      {{2, 78}, "89.627"},
      {{3, 6}, "IA"},   {{3, 30}, "40-00-00"}, {{3, 54}, "CL"},    {{3, 78}, "189.627"},
      {{4, 6}, "R"},    {{4, 21}, "200.000"}, {{4, 39}, "200.000"}, {{4, 54}, "D"},
      {{4, 69}, "98.123"}, {{4, 87}, "98.123"},
      {{5, 6}, "L"},    {{5, 21}, "50.000"},  {{5, 39}, "50.000"}, {{5, 54}, "SO"},
      {{5, 69}, "49.965"}, {{5, 87}, "49.965"},
      {{6, 6}, "ΔR"},   {{6, 21}, "0.521"},   {{6, 39}, "0.521"},  {{6, 54}, "W"},
      {{6, 69}, "73.136"}, {{6, 87}, "73.136"},
      {{7, 6}, "XM"},   {{7, 21}, "24.987"},  {{7, 39}, "24.987"}, {{7, 54}, "A"},
      {{7, 69}, "100.000"}, {{7, 87}, "100.000"},
      {{8, 6}, "X"},    {{8, 21}, "49.922"},  {{8, 39}, "49.922"},
  };
  EXPECT_EQ(expected, Cells(t, topLeft, 10));
  EXPECT_EQ(expected.size(), t.texts.size());
}

TEST(ElementTable, GridWithSplitLinesWhereTheClothoidsHaveValuesOfTheirOwn) {
  const double s = 2;
  const ElementTable t = LayOutElementTable(Example(), {0, 0}, s);
  std::vector<std::pair<cad::Point, cad::Point>> expected{
      {{60, -12}, {60, -24}},  {{60, -36}, {60, -96}},  // x0 + 30s over row 2 and rows 4-8
      {{156, 0}, {156, -12}},  {{156, -36}, {156, -96}},  // x0 + 78s over row 1 and rows 4-8
      {{0, 0}, {0, -96}},      {{24, 0}, {24, -96}},    {{96, 0}, {96, -96}},
      {{120, 0}, {120, -96}},  {{192, 0}, {192, -96}},
  };
  for (int k = 0; k <= 8; ++k) expected.push_back({{0, -12.0 * k}, {192, -12.0 * k}});
  ASSERT_EQ(expected.size(), t.lines.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].first, t.lines[i].from) << i;
    EXPECT_EQ(expected[i].second, t.lines[i].to) << i;
  }
}

}  // namespace
}  // namespace torvane
