// Drawing the schedule table in one pass: grouped title with the order text, header,
// record rows grouped by mark with subtotal and blank rows, totals per diameter,
// grand total, two empty rows and the outer frame.
#pragma once

#include <string>
#include <vector>

#include "bar_schedule/column_layout.h"
#include "bar_schedule/schedule_record.h"
#include "common/host/document.h"

namespace morvik {

inline constexpr const char* kOrderAttribute = "作図順";
inline constexpr const char* kAverageRemark = "(平均長)";
inline constexpr const char* kAverageDittoRemark = "(　〃　)";

const char* ScheduleTitle(bool useSiWording);      // "鉄筋質量表" / "鉄筋重量表"
const char* GrandTotalLabel(bool useSiWording);    // "総質量" / "総重量"

// The small number text of column 1: a space when number1 < 10, number1, and
// "-number2" when number2 is not 0 (" 7-3", "12").
std::string BarNumberText(const ScheduleRecord& record);

// A per-diameter joint count padded with spaces to the width of the grand count:
// "(  5)" for 5 of 128.
std::string PaddedJointText(std::int64_t joints, std::int64_t grandJoints);

// Draws the table for `records` (in list order) with its top-left corner at
// (layout.x[0], top). Every record's diameter must be in UnitMassTable.
void DrawSchedule(cad::Document& doc, const ColumnLayout& layout, double top,
                  const std::vector<ScheduleRecord>& records, bool useSiWording,
                  const std::string& orderText);

}  // namespace morvik
