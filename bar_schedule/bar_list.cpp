/*
 * Builds the numeric bar list from schedule records and lays it out as a grid of cells for the
 * file writers. BuildBarList walks the records in order and carries one RowState and one
 * MassTotals through ComputeRow, so a row's unit mass can depend on the rows before it. It then
 * collects the per-diameter totals. BarListGrid turns the list into heading, bar, empty and total
 * lines, and BarListNumberText renders one number cell. Rows keep pointers into `records`, so that
 * vector must outlive the list.
 */
#include "bar_schedule/bar_list.h"

#include "bar_schedule/decimal_rounding.h"
#include "bar_schedule/masses.h"
#include "bar_schedule/schedule_check.h"
#include "bar_schedule/unit_mass.h"

namespace morvik {

BarList BuildBarList(const std::vector<ScheduleRecord>& records, bool useSiWording) {
  BarList list;
  list.useSiWording = useSiWording;
  RowState state;
  MassTotals totals;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ScheduleRecord& record = records[r];
    const RowMasses masses = ComputeRow(record, state, totals);
    list.rows.push_back({&record, BarName(record), state.unitMass, masses.massOfOneBar,
                         masses.rowMass, masses.joints});
    // The drawn table forgets the diameter at the end of every mark; so does the list,
    // so that both take their unit masses the same way.
    if (r + 1 == records.size() || markKey(records[r + 1]) != markKey(record)) {
      state.previousDiameter.clear();
    }
  }
  // Total indices run 1 to 12 and DesignationAtTotalIndex names each one; index 0 is never read,
  // and an index whose mass totals 0 gets no line.
  for (int k = 1; k <= 12; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (totals.diameterMass[i] == 0) continue;
    list.diameterTotals.push_back({std::string(DesignationAtTotalIndex(k)),
                                   totals.diameterMass[i], totals.diameterJoints[i]});
  }
  list.grandMass = totals.grandMass;
  list.grandJoints = totals.grandJoints;
  return list;
}

std::vector<std::string> BarListHeadings(bool useSiWording) {
  const char* mass = useSiWording ? "質量" : "重量";
  return {"種別",
          "径",
          "長さ(mm)",
          "本数",
          std::string("単位") + mass + "(kg/m)",
          std::string("一本当り") + mass + "(kg)",
          std::string(mass) + "(kg)",
          "圧接箇所数",
          "摘要"};
}

namespace {

BarListCell Text(std::string text) { return {BarListCell::Kind::Text, std::move(text), 0, 0}; }
BarListCell Number(double value, int decimals) {
  return {BarListCell::Kind::Number, {}, value, decimals};
}
BarListCell Count(std::int64_t value) {
  // A zero count gives an empty cell rather than "0", which is how bars without joints get blank
  // joint cells.
  return value == 0 ? BarListCell{} : Number(static_cast<double>(value), 0);
}

// The decimals the schedule shows for a unit mass: those of its table text (" 0.560"
// has three, "10.5  " one).
int UnitMassDecimals(const std::string& designation) {
  const UnitMass* entry = FindUnitMass(designation);
  if (entry == nullptr) return 3;
  const std::string_view text = entry->text;
  const std::size_t point = text.find('.');
  // Decimals run from the point to the last non-blank character: in "10.5  " the point is at 2 and
  // the last digit at 3, giving 1; " 0.560" gives 5 - 2 = 3. A designation missing from the table
  // falls back to 3.
  const std::size_t last = text.find_last_not_of(' ');
  return point == std::string_view::npos ? 0 : static_cast<int>(last - point);
}

}  // namespace

std::vector<std::vector<BarListCell>> BarListGrid(const BarList& list) {
  std::vector<std::vector<BarListCell>> grid;
  std::vector<BarListCell>& headings = grid.emplace_back();
  for (std::string& heading : BarListHeadings(list.useSiWording)) {
    headings.push_back(Text(std::move(heading)));
  }
  for (const BarListRow& row : list.rows) {
    const ScheduleRecord& r = *row.record;
    // Length, count and row mass show no decimals and the mass of one bar shows two, while the
    // unit mass takes its table text's decimals.
    grid.push_back({Text(row.mark), Text(r.diameter), Number(r.length, 0), Number(r.count, 0),
                    Number(row.unitMass, UnitMassDecimals(r.diameter)),
                    Number(row.massOfOneBar, 2), Number(row.rowMass, 0), Count(row.joints),
                    r.average ? Text("平均長") : BarListCell{}});
  }
  // A spreadsheet takes the block around the active cell as the list to sort: the
  // empty line keeps the totals out of it.
  grid.emplace_back();
  for (const DiameterTotal& total : list.diameterTotals) {
    grid.push_back({Text("合計"), Text(total.designation), {}, {}, {}, {},
                    Number(static_cast<double>(total.mass), 0), Count(total.joints), {}});
  }
  grid.push_back({Text(list.useSiWording ? "総質量" : "総重量"), {}, {}, {}, {}, {},
                  Number(list.grandMass, 0), Count(list.grandJoints), {}});
  return grid;
}

std::string BarListNumberText(const BarListCell& cell) {
  return FormatDecimals(cell.number, cell.decimals);
}

}  // namespace morvik
