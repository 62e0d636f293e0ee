/*
 * Builds the refusal messages: UnschedulableBars turns each faulty record into one named line,
 * BarLinesMessage caps a list under a heading, and ScheduleScale checks the drawing's scale pair
 * before drawing.
 */
#include "bar_schedule/schedule_check.h"

#include "bar_schedule/messages.h"
#include "bar_schedule/unit_mass.h"
#include "common/numbers/integer_conversion.h"

namespace morvik {

std::string BarName(const ScheduleRecord& record) {
  // Symbol "S", numbers 12 and 3 and symbol2 "R" give "S12-3 R"; a number2 of 0 leaves out the "-"
  // part.
  std::string name = record.symbol.empty() ? "（記号なし）" : record.symbol;
  name += std::to_string(record.number1);
  if (record.number2 != 0) name += "-" + std::to_string(record.number2);
  if (!record.symbol2.empty()) name += " " + record.symbol2;
  return name;
}

std::vector<std::string> UnschedulableBars(const std::vector<ScheduleRecord>& records) {
  std::vector<std::string> lines;
  for (const ScheduleRecord& record : records) {
    std::string why;
    // Joins the reasons of one bar with "、", so a bar with several faults still takes one line.
    const auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : "、") + reason; };
    for (const RecordFault& fault : record.faults) {
      if (fault.text.empty()) {
        add(fault.attribute + "が空です");
      } else {
        add(fault.attribute + "「" + fault.text + (fault.notPositive ? "」が 0 以下です" : "」が読めません"));
      }
    }
    // An empty diameter is already a fault, so the table is only asked about a diameter that was
    // read.
    if (!record.diameter.empty() && FindUnitMass(record.diameter) == nullptr) {
      add("鉄筋径「" + record.diameter + "」は単位質量表にありません");
    }
    if (!why.empty()) lines.push_back(BarName(record) + "：" + why);
  }
  return lines;
}

std::string UnschedulableBarsMessage(const std::vector<std::string>& lines, std::size_t maxLines) {
  return BarLinesMessage(kUnschedulableHeading, lines, maxLines);
}

std::string BarLinesMessage(const std::string& heading, const std::vector<std::string>& lines,
                            std::size_t maxLines) {
  std::string message = heading;
  for (std::size_t i = 0; i < lines.size() && i < maxLines; ++i) message += "\n" + lines[i];
  // With 23 lines and maxLines 20, twenty lines are kept and "ほか 3 件" counts the rest.
  if (lines.size() > maxLines) {
    message += "\nほか " + std::to_string(lines.size() - maxLines) + " 件";
  }
  return message;
}

std::optional<std::int32_t> ScheduleScale(std::int32_t a, std::int32_t b) {
  // A zero b is refused before dividing; a=1, b=50 gives 0.02, which rounds to 0 and is refused as
  // below 1.
  if (b == 0) return std::nullopt;
  const auto scale = cad::toInt16(static_cast<double>(a) / static_cast<double>(b));
  if (!scale || *scale < 1) return std::nullopt;
  return *scale;
}

std::string BadScaleMessage(std::int32_t a, std::int32_t b) {
  return "図面の縮尺 " + std::to_string(a) + "/" + std::to_string(b) +
         " では鉄筋表を作図できません（縮尺は 1 から 32767 までです）。終了します。";
}

}  // namespace morvik
