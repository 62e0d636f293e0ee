// What must be refused before anything is drawn: bars whose mass cannot be computed
// (incomplete records, diameters not in UnitMassTable) and unusable drawing scales.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bar_schedule/schedule_record.h"

namespace morvik {

// The bar as the schedule would name it: symbol, number text and second symbol
// ("S1", "S12-3 R"); "（記号なし）" stands for an empty symbol.
std::string BarName(const ScheduleRecord& record);

// One line per bar that cannot be listed with a true mass, saying why:
// "S1：本数が空です", "S2：長さ「abc」が読めません", "S4：本数「-2」が 0 以下です",
// "S3：鉄筋径「D6」は単位質量表にありません".
std::vector<std::string> UnschedulableBars(const std::vector<ScheduleRecord>& records);

// The message naming those bars; after `maxLines` lines the rest are counted.
std::string UnschedulableBarsMessage(const std::vector<std::string>& lines,
                                     std::size_t maxLines = 20);

// A heading followed by one line per bar; after `maxLines` lines the rest are counted.
std::string BarLinesMessage(const std::string& heading, const std::vector<std::string>& lines,
                            std::size_t maxLines = 20);

// The scale factor of the drawing's pair: a / b rounded to a whole number, halves to
// even; std::nullopt unless it lies in 1..32767.
std::optional<std::int32_t> ScheduleScale(std::int32_t a, std::int32_t b);

// The message for a scale pair that gives no usable factor.
std::string BadScaleMessage(std::int32_t a, std::int32_t b);

}  // namespace morvik
