/*
 * Reads one bar group's named attributes into a ScheduleRecord, noting every bad attribute as a
 * RecordFault instead of stopping, so one record can carry several faults. The record is appended
 * before its attributes are read, and only an error-free record adds its mark to DetectedSymbols,
 * which keeps first-seen order in a vector and uniqueness in a set.
 */
#include "bar_schedule/schedule_record.h"

#include "bar_schedule/attribute_values.h"
#include "common/records/bar_record_names.h"

namespace morvik {

namespace {

// Optional: empty reads as 0. Required: empty is a fault. Positive: required, and a
// value of 0 or less is a fault too.
enum class Presence { Required, Optional, Positive };

void Fault(ScheduleRecord& record, const char* attribute, const std::string& text,
           bool notPositive = false) {
  // hasError and faults are set together here, so hasError is true exactly when faults is
  // non-empty.
  record.hasError = true;
  record.faults.push_back({attribute, text, notPositive});
}

std::string AttributeText(cad::Document& doc, cad::Position group, const char* name) {
  // The reader works on the text alone; a missing attribute reads as "".
  std::string text;
  doc.getgroupattribute2(group, name, text);
  return text;
}

std::int16_t ReadInteger(cad::Document& doc, cad::Position group, const char* name,
                         Presence presence, ScheduleRecord& record) {
  const std::string text = AttributeText(doc, group, name);
  if (text.empty()) {
    // An empty Optional value reads as 0 with no fault; Required and Positive record the empty
    // text.
    if (presence != Presence::Optional) Fault(record, name, text);
    return 0;
  }
  const auto value = IntegerField(text);
  if (!value) {
    Fault(record, name, text);
    return 0;
  }
  // A non-positive value is still returned: "-2" for 本数 gives count -2 with a fault marked
  // notPositive.
  if (presence == Presence::Positive && *value <= 0) Fault(record, name, text, true);
  return *value;
}

}  // namespace

std::string markKey(const ScheduleRecord& record) { return record.symbol + record.symbol2; }

void DetectedSymbols::addIfNew(const std::string& key) {
  // insert reports whether the key was new, so entries_ keeps first-seen order without a search.
  if (texts_.insert(key).second) entries_.push_back({key, false});
}

void DetectedSymbols::clear() {
  entries_.clear();
  texts_.clear();
}

void ReadScheduleRecord(cad::HostConnection& host, cad::Position group,
                        std::vector<ScheduleRecord>& records, DetectedSymbols& detectedSymbols) {
  cad::Document& doc = host.doc;
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  if (count <= 6) return;
  std::string name;
  std::string value;
  doc.getgroupattribute(group, 0, name, value);
  if (name != cad::kAttrSymbol) return;

  // The record is appended first, so each Fault below lands on it even when later attributes fail.
  ScheduleRecord& record = records.emplace_back();
  record.group = group;
  record.symbol = value;
  if (value.empty()) Fault(record, cad::kAttrSymbol, value);
  record.number1 = ReadInteger(doc, group, cad::kAttrNumber1, Presence::Required, record);
  record.number2 = ReadInteger(doc, group, cad::kAttrNumber2, Presence::Optional, record);
  record.count = ReadInteger(doc, group, cad::kAttrCount, Presence::Positive, record);
  record.diameter = AttributeText(doc, group, cad::kAttrDiameter);
  if (record.diameter.empty()) Fault(record, cad::kAttrDiameter, record.diameter);
  record.length = ReadInteger(doc, group, cad::kAttrLength, Presence::Positive, record);
  const std::string average = AttributeText(doc, group, cad::kAttrAverage);
  if (average.empty()) {
    Fault(record, cad::kAttrAverage, average);
  } else if (const auto flag = BooleanField(average)) {
    record.average = *flag;
  } else {
    Fault(record, cad::kAttrAverage, average);
  }

  // Only a full record carries the last two attributes; the host versions that count
  // one attribute more make the full count one higher.
  if (count == cad::BaseAttributeCount(host.app) + 2) {
    // Without the full count, symbol2 stays "" and welds stays 0.
    record.symbol2 = AttributeText(doc, group, cad::kAttrSymbol2);
    record.welds = ReadInteger(doc, group, cad::kAttrWelds, Presence::Optional, record);
  }

  // The mark is symbol then symbol2: "S" and "R" give "SR".
  if (!record.hasError) detectedSymbols.addIfNew(markKey(record));
}

}  // namespace morvik
