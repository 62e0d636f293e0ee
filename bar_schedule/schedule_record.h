// One bar group as the schedule lists it: the bar record read from the group's named
// attributes, whether it is complete, and the distinct bar marks found so far.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/host/connection.h"

namespace morvik {

// An attribute that made the record faulty: empty (text ""), unreadable, or a 本数 or
// 長さ of 0 or less.
struct RecordFault {
  std::string attribute;
  std::string text;
  bool notPositive = false;
};

struct ScheduleRecord {
  std::string symbol;  // 種別記号
  std::int16_t number1 = 0;
  std::int16_t number2 = 0;  // 0: none
  std::int16_t count = 0;
  std::string diameter;
  std::int16_t length = 0;
  bool average = false;
  std::string symbol2;  // "": none
  std::int16_t welds = 0;  // pressure-welded joints per bar, 0: none
  bool hasError = false;
  std::vector<RecordFault> faults;  // why hasError is set
  cad::Position group = 0;  // the bar group read, for the bar shape of a bar list
};

// The bar mark: symbol followed by symbol2.
std::string markKey(const ScheduleRecord& record);

struct DetectedSymbol {
  std::string text;
  bool chosen = false;
};

// The distinct mark keys of the error-free records in first-seen order, each with
// the flag the drawing-order dialog sets while the mark is in the order.
class DetectedSymbols {
 public:
  // Appends {key, not chosen} unless an entry has exactly this text.
  void addIfNew(const std::string& key);
  void clear();
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  DetectedSymbol& operator[](std::size_t index) { return entries_[index]; }
  const DetectedSymbol& operator[](std::size_t index) const { return entries_[index]; }
  std::vector<DetectedSymbol>::iterator begin() { return entries_.begin(); }
  std::vector<DetectedSymbol>::iterator end() { return entries_.end(); }
  std::vector<DetectedSymbol>::const_iterator begin() const { return entries_.begin(); }
  std::vector<DetectedSymbol>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<DetectedSymbol> entries_;
  std::unordered_set<std::string> texts_;
};

// Reads the bar group at `group`. A group with six attributes or fewer, or whose first
// attribute is not "種別記号", is passed over. Otherwise one record is appended (with
// hasError when a required attribute is empty, a value cannot be read, or 本数 or 長さ
// is 0 or less, since no mass can be computed for such a bar) and, for an
// error-free record with a new mark, one detected symbol.
void ReadScheduleRecord(cad::HostConnection& host, cad::Position group,
                        std::vector<ScheduleRecord>& records, DetectedSymbols& detectedSymbols);

}  // namespace morvik
