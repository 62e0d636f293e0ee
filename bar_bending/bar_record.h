// The bar record in memory (BarRecord) and on a bar group: writing it, rewriting it,
// recognising a bar group, and reading its 平均長 flag back.
#pragma once

#include <cstdint>
#include <string>

#include "common/host/connection.h"

namespace pellick {

// One run's record: what the bar data dialog last committed, carried to the next use.
struct BarRecord {
  std::string symbol = "S";     // 種別記号
  std::int16_t number1 = 1;     // 種別数字1
  std::int16_t number2 = 0;     // 種別数字2, 0: none
  std::int16_t count = 0;       // 本数
  std::string diameter;         // 鉄筋径
  std::int16_t length = 0;      // 長さ
  bool average = false;         // 平均長
  std::string symbol2;          // 種別記号2, empty: none
  std::int16_t welds = 0;       // 圧接個数, 0: none
  friend bool operator==(const BarRecord&, const BarRecord&) = default;
};

// Gives the record its initial values unless `initialised` is already set; sets it.
void InitialiseBarRecord(BarRecord& record, bool& initialised);

// The number the next new bar proposes: the second number advances when there is
// one, else the first (S12 → S13, S12-4 → S12-5). Returns false when that number is
// already 32767, the largest a bar number can be; it then stays there.
bool AdvanceBarNumber(BarRecord& record);

// Appends the nine attributes in their order; returns the group's final position.
cad::Position WriteNewBarRecord(cad::Document& doc, cad::Position group, const BarRecord& record);

// Replaces attributes 0 to 6; appends 種別記号2 and 圧接個数 to a group that has only
// seven, replaces them otherwise. Returns the group's final position.
cad::Position UpdateBarRecord(cad::HostConnection& host, cad::Position group,
                              const BarRecord& record);

// How the data check collects bar groups.
enum class CheckMode {
  Range,        // in a selection: at least 7 attributes
  AllEntities,  // in the whole drawing: at least BaseAttributeCount attributes
};

// True for a group whose attribute count passes the mode's test and whose
// attribute 0 is 種別記号.
bool IsBarGroupForCheck(cad::HostConnection& host, cad::Position position, CheckMode mode);

// The three readings of 平均長's text, each true for the stored "-1" and false for "0".
enum class AverageReading {
  Correction,  // the numeric value is -1
  Check,       // the leading numeric value is not 0
  Boolean,     // converted to a Boolean: "True"/"False" or a number, non-zero true
};
bool ReadAverageFlag(const std::string& text, AverageReading reading);

}  // namespace pellick
