/*
 * Draws the whole schedule top-down, with y stepping one row (7 paper mm × scale) at a time.
 * TablePen wraps the host's line and text calls. ComputeRow updates RowState and MassTotals row by
 * row, and those totals feed the subtotals, the per-diameter totals and the grand total. Layer,
 * pen and text size are modal host settings, so each step sets them before adding entities.
 * Consecutive records with equal markKey form one mark, which ends with its column lines, a
 * subtotal row and a blank row.
 */
#include "bar_schedule/draw_schedule.h"

#include <algorithm>

#include "bar_schedule/decimal_rounding.h"
#include "bar_schedule/masses.h"
#include "bar_schedule/schedule_layers.h"
#include "bar_schedule/schedule_pens.h"
#include "bar_schedule/unit_mass.h"
#include "common/numbers/number_format.h"

namespace morvik {

namespace {

constexpr double kRowHeight = 7;  // paper mm

// The host calls of the table, with the layout's edges at hand.
class TablePen {
 public:
  TablePen(cad::Document& doc, const ColumnLayout& layout)
      : doc_(doc), left_(layout.x[0]), right_(layout.x[kColumnCount]) {}

  // A rule spans the full table, from the left edge to the right boundary of column 8.
  void rule(double y) { doc_.addline(left_, y, right_, y); }
  void line(double x1, double y1, double x2, double y2) { doc_.addline(x1, y1, x2, y2); }
  cad::Position text(const std::string& text, double x, double y, std::int16_t code) {
    return doc_.addfixedtext(text, x, y, 0, code);
  }
  // This overload passes the number itself to the host, so its formatting is left to the host.
  void number(double value, double x, double y, std::int16_t code) {
    doc_.addfixedtext(value, x, y, 0, code);
  }

 private:
  cad::Document& doc_;
  double left_;
  double right_;
};

}  // namespace

const char* ScheduleTitle(bool useSiWording) { return useSiWording ? "鉄筋質量表" : "鉄筋重量表"; }

const char* GrandTotalLabel(bool useSiWording) { return useSiWording ? "総質量" : "総重量"; }

// A leading space makes one-digit numbers as wide as two-digit ones: 7 becomes " 7".
std::string BarNumberText(const ScheduleRecord& record) {
  std::string text = record.number1 < 10 ? " " : "";
  text += std::to_string(record.number1);
  if (record.number2 != 0) text += "-" + std::to_string(record.number2);
  return text;
}

std::string PaddedJointText(std::int64_t joints, std::int64_t grandJoints) {
  const std::string count = std::to_string(joints);
  const std::size_t width = std::to_string(grandJoints).size();
  // When `joints` has more digits than `grandJoints`, padding is 0 rather than an unsigned
  // underflow.
  const std::size_t padding = width > count.size() ? width - count.size() : 0;
  return "(" + std::string(padding, ' ') + count + ")";
}

void DrawSchedule(cad::Document& doc, const ColumnLayout& layout, double top,
                  const std::vector<ScheduleRecord>& records, bool useSiWording,
                  const std::string& orderText) {
  const double s = layout.scale;
  const double row = kRowHeight * s;
  const double left = layout.x[0];
  const auto& x = layout.x;
  const auto& a = layout.anchor;
  const auto& c = layout.code;
  TablePen pen(doc, layout);

  const ScheduleLayers layers = ResolveScheduleLayers(doc);
  // Deselecting first ensures that packs groups only the title selected below.
  doc.selectall(false);
  SetTextSize(doc, TextSize::Title);

  // The title is a group of its own carrying the order, for a later run to read.
  doc.setmodallayer(layers.frame);
  setoutline(doc);
  doc.setmodallayer(layers.title);
  // The title is left-aligned (code 0), 1 paper mm above the table's top edge.
  const cad::Position title = pen.text(ScheduleTitle(useSiWording), left, top + 1 * s, 0);
  doc.selectat(title, true);
  // The grouped title carries orderText as an attribute, which LoadOrderFromTable reads back from
  // a picked title.
  const cad::Position group = doc.packs();
  doc.addgroupattribute(group, kOrderAttribute, orderText);
  doc.selectall(false);

  SetTextSize(doc, TextSize::Normal);
  double y = top - row;
  // The small bar number sits 1.75 paper mm right of column 1's anchor, after the symbol.
  const double numberAnchor = a[1] + 1.75 * s;

  setline(doc);
  doc.setmodallayer(layers.frame);
  pen.rule(y);
  doc.setmodallayer(layers.text);
  settext(doc);
  for (int k = 1; k <= kColumnCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Headers are always centred (code 1) in their column, whatever the column's own alignment.
    pen.text(std::string(ColumnHeader(k, useSiWording)), x[i - 1] + layout.width[i] / 2.0,
             y + 0.5 * s, 1);
  }

  SetTextSize(doc, TextSize::Normal);
  doc.setmodallayer(layers.frame);
  setline(doc);
  // Only the inner lines of columns 1..7 are drawn here; the outer edges come from the outline
  // frame at the end.
  for (std::size_t k = 1; k < kColumnCount; ++k) pen.line(x[k], top, x[k], y);
  double markTop = y;
  // The first mark's column lines start at the header rule. After each mark ends, markTopSet is
  // false, so the next record restarts markTop at the rule above it.
  bool markTopSet = true;

  RowState state;
  MassTotals totals;
  bool previousAverage = false;
  // `key` is the markKey of the current record and is compared with the next record's key to find
  // where a mark ends.
  std::string key = records.empty() ? std::string() : markKey(records.front());
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ScheduleRecord& record = records[r];
    if (!markTopSet) {
      markTop = y;
      markTopSet = true;
    }
    y -= row;
    doc.setmodallayer(layers.frame);
    setline(doc);
    pen.rule(y);
    doc.setmodallayer(layers.text);
    settext(doc);
    const double t = y + 0.5 * s;

    SetTextSize(doc, TextSize::Normal);
    pen.text(record.symbol, a[1], t, c[1]);
    SetTextSize(doc, TextSize::Small);
    pen.text(BarNumberText(record), numberAnchor, t, c[1]);
    // symbol2 is drawn 3 paper mm above the row's bottom rule, above the number at 0.5.
    if (!record.symbol2.empty()) pen.text(" " + record.symbol2, numberAnchor, y + 3 * s, c[1]);
    SetTextSize(doc, TextSize::Normal);

    // ComputeRow accumulates into `state` and `totals`, so it runs exactly once per record, in
    // list order.
    const RowMasses masses = ComputeRow(record, state, totals);
    pen.text(masses.diameterText, a[2], t, c[2]);
    pen.number(record.length, a[3], t, c[3]);
    pen.number(record.count, a[4], t, c[4]);
    pen.text(masses.unitMassText, a[5], t, c[5]);
    pen.text(FormatDecimals(masses.massOfOneBar, 2), a[6], t, c[6]);
    pen.text(FormatDecimals(masses.rowMass, 0), a[7], t, c[7]);

    if (record.average) {
      SetTextSize(doc, TextSize::Normal);
      // The first average row of a run gets kAverageRemark and the consecutive ones after it get
      // the ditto mark. The run is broken by a non-average row and by each mark end.
      const char* remark = previousAverage ? kAverageDittoRemark : kAverageRemark;
      previousAverage = true;
      doc.setmodallayer(layers.text);
      pen.text(remark, a[8], t, c[8]);
    } else {
      previousAverage = false;
    }
    if (record.welds != 0) {
      doc.setmodallayer(layers.text);
      SetTextSize(doc, TextSize::Small);
      // The joint count goes in the remarks column, 3.5 paper mm above the row's text line.
      pen.text("(" + std::to_string(masses.joints) + ")", a[8], t + 3.5 * s, c[8]);
    }

    // The last record skips the comparison and always ends its mark.
    if (r + 1 < records.size()) {
      std::string nextKey = markKey(records[r + 1]);
      const bool sameMark = nextKey == key;
      key = std::move(nextKey);
      if (sameMark) continue;
    }

    // The mark ends: its column lines, a subtotal row and a blank row.
    doc.setmodallayer(layers.frame);
    setline(doc);
    for (std::size_t k = 1; k < kColumnCount; ++k) pen.line(x[k], markTop, x[k], y);
    markTopSet = false;
    y -= row;
    SetTextSize(doc, TextSize::Normal);
    doc.setmodallayer(layers.frame);
    pen.rule(y);
    doc.setmodallayer(layers.text);
    settext(doc);
    // The subtotal is written and groupMass is then zeroed, so the next mark's subtotal starts
    // from 0.
    pen.number(totals.groupMass, a[7], y + 0.5 * s, c[7]);
    totals.groupMass = 0;
    y -= row;
    doc.setmodallayer(layers.frame);
    setline(doc);
    pen.rule(y);
    // The previous-diameter state does not carry over into the next mark's rows.
    state.previousDiameter.clear();
    previousAverage = false;
  }

  // Totals per diameter, thickest first.
  y -= row;
  doc.setmodallayer(layers.frame);
  setline(doc);
  pen.rule(y);
  doc.setmodallayer(layers.text);
  settext(doc);
  double t = y + 0.5 * s;
  // Total indices 1..12 map to designations through DesignationAtTotalIndex. A diameter with zero
  // mass gets no row.
  for (int k = 1; k <= 12; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (totals.diameterMass[i] == 0) continue;
    doc.setmodallayer(layers.text);
    SetTextSize(doc, TextSize::Normal);
    pen.text("合計", a[3], t, c[3]);
    pen.text(std::string(DesignationAtTotalIndex(k)), a[4], t, c[4]);
    pen.text(std::to_string(totals.diameterMass[i]) + " kg", a[6], t, c[6]);
    if (totals.diameterJoints[i] != 0) {
      // The padding makes every per-diameter count as wide as the grand count. Each count is
      // left-aligned 2.4 paper mm right of column 6's anchor.
      pen.text(PaddedJointText(totals.diameterJoints[i], totals.grandJoints), a[6] + 2.4 * s, t, 0);
    }
    doc.setmodallayer(layers.frame);
    setline(doc);
    // The rule is drawn at this row's y before y steps down to the next total row.
    pen.rule(y);
    settext(doc);
    y -= row;
    t = y + 0.5 * s;
  }

  doc.setmodallayer(layers.text);
  SetTextSize(doc, TextSize::Normal);
  pen.text(GrandTotalLabel(useSiWording), a[3], t, c[3]);
  pen.text(cad::formatGeneral(totals.grandMass) + " kg", a[6], t, c[6]);
  if (totals.grandJoints != 0) {
    pen.text("(" + std::to_string(totals.grandJoints) + ")", a[6] + 2.4 * s, t, 0);
  }

  doc.setmodallayer(layers.frame);
  setline(doc);
  pen.rule(y);
  // Two empty rows follow the grand total, each closed by its own rule.
  y -= row;
  pen.rule(y);
  y -= row;

  doc.setmodallayer(layers.frame);
  // The outline pen draws the four outer edges from `top` to the final y.
  setoutline(doc);
  const double right = x[kColumnCount];
  pen.line(left, top, right, top);
  pen.line(left, y, right, y);
  pen.line(left, top, left, y);
  pen.line(right, top, right, y);
  doc.selectall(false);
}

}  // namespace morvik
