// The bar list behind the exchange files: the schedule's rows and totals as numbers,
// computed by the same row rules as the drawn table, in the same order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bar_schedule/schedule_record.h"

namespace morvik {

struct BarListRow {
  const ScheduleRecord* record = nullptr;
  std::string mark;        // "S1", "S12-3 R": the bar as the schedule names it
  double unitMass = 0;     // kg/m
  double massOfOneBar = 0; // kg, 2 decimals
  double rowMass = 0;      // kg, whole, at least 1
  std::int32_t joints = 0; // count × welds
};

struct DiameterTotal {
  std::string designation;  // "D51" … "D10", thickest first
  std::int64_t mass = 0;    // kg
  std::int64_t joints = 0;
};

struct BarList {
  bool useSiWording = true;
  std::vector<BarListRow> rows;
  std::vector<DiameterTotal> diameterTotals;  // only the diameters present
  double grandMass = 0;
  std::int64_t grandJoints = 0;
};

// The rows of `records` in list order and the totals the schedule shows. Every
// record's diameter must be in UnitMassTable (the schedule refuses the others first).
BarList BuildBarList(const std::vector<ScheduleRecord>& records, bool useSiWording);

// The headings of the list's columns, worded like the schedule's headers:
// 種別, 径, 長さ(mm), 本数, 単位質量(kg/m), 一本当り質量(kg), 質量(kg), 圧接箇所数, 摘要.
std::vector<std::string> BarListHeadings(bool useSiWording);

// One cell of the list as a spreadsheet holds it: nothing, a text, or a number shown
// with a fixed count of decimals.
struct BarListCell {
  enum class Kind { Empty, Text, Number } kind = Kind::Empty;
  std::string text;
  double number = 0;
  int decimals = 0;
};

// The list as a grid: the headings and one line per bar (the list a spreadsheet sorts
// and filters), an empty line, then the totals outside it: one line per diameter
// ("合計" with the designation, the mass and the joints) and the grand total
// ("総質量" or "総重量"). Joint cells are empty for bars without joints.
std::vector<std::vector<BarListCell>> BarListGrid(const BarList& list);

// The number's text with its decimals: "0.995", "2.49", "30".
std::string BarListNumberText(const BarListCell& cell);

}  // namespace morvik
