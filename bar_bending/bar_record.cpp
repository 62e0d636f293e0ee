/*
 * Moves a BarRecord onto and off bar groups. WriteNewBarRecord and UpdateBarRecord pass the
 * position each attribute call returns into the next call, so the last call gives the group's
 * final position. The nine attributes keep a fixed order, with 種別記号 at index 0 as
 * IsBarGroupForCheck expects. ReadAverageFlag reads stored 平均長 text in three ways for the
 * different callers.
 */
#include "bar_bending/bar_record.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "common/numbers/leading_number.h"
#include "common/records/bar_record_names.h"

namespace pellick {

void InitialiseBarRecord(BarRecord& record, bool& initialised) {
  if (initialised) return;
  record = BarRecord{};
  initialised = true;
}

bool AdvanceBarNumber(BarRecord& record) {
  // Binding a reference lets the single increment apply to whichever number is in use.
  std::int16_t& number = record.number2 != 0 ? record.number2 : record.number1;
  // Checking before incrementing keeps the number from wrapping past 32767 into negative values.
  if (number == std::numeric_limits<std::int16_t>::max()) return false;
  ++number;
  return true;
}

cad::Position WriteNewBarRecord(cad::Document& doc, cad::Position group, const BarRecord& record) {
  group = doc.addgroupattribute(group, cad::kAttrSymbol, record.symbol);
  group = doc.addgroupattribute(group, cad::kAttrNumber1, record.number1);
  group = doc.addgroupattribute(group, cad::kAttrNumber2, record.number2);
  group = doc.addgroupattribute(group, cad::kAttrCount, record.count);
  group = doc.addgroupattribute(group, cad::kAttrDiameter, record.diameter);
  group = doc.addgroupattribute(group, cad::kAttrLength, record.length);
  group = doc.addgroupattribute(group, cad::kAttrAverage, record.average);
  group = doc.addgroupattribute(group, cad::kAttrSymbol2, record.symbol2);
  return doc.addgroupattribute(group, cad::kAttrWelds, record.welds);
}

cad::Position UpdateBarRecord(cad::HostConnection& host, cad::Position group,
                              const BarRecord& record) {
  cad::Document& doc = host.doc;
  group = doc.setgroupattribute2(group, cad::kAttrSymbol, record.symbol);
  group = doc.setgroupattribute2(group, cad::kAttrNumber1, record.number1);
  group = doc.setgroupattribute2(group, cad::kAttrNumber2, record.number2);
  group = doc.setgroupattribute2(group, cad::kAttrCount, record.count);
  group = doc.setgroupattribute2(group, cad::kAttrDiameter, record.diameter);
  group = doc.setgroupattribute2(group, cad::kAttrLength, record.length);
  group = doc.setgroupattribute2(group, cad::kAttrAverage, record.average);
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  // A group with exactly the base count lacks the last two attributes, so they are appended. Any
  // other count is taken to mean they exist, and they are replaced.
  if (count == cad::BaseAttributeCount(host.app)) {
    group = doc.addgroupattribute(group, cad::kAttrSymbol2, record.symbol2);
    return doc.addgroupattribute(group, cad::kAttrWelds, record.welds);
  }
  group = doc.setgroupattribute2(group, cad::kAttrSymbol2, record.symbol2);
  return doc.setgroupattribute2(group, cad::kAttrWelds, record.welds);
}

bool IsBarGroupForCheck(cad::HostConnection& host, cad::Position position, CheckMode mode) {
  if (host.doc.getkind(position) != cad::kKindGroup) return false;
  std::int32_t count = 0;
  host.doc.getgroupattributecount(position, count);
  const int least = mode == CheckMode::Range ? 7 : cad::BaseAttributeCount(host.app);
  if (count < least) return false;
  std::string name, value;
  host.doc.getgroupattribute(position, 0, name, value);
  return name == cad::kAttrSymbol;
}

namespace {

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool ReadAverageFlag(const std::string& text, AverageReading reading) {
  switch (reading) {
    // For "-1", Correction gives true and for "1" it gives false, while Check gives true for both.
    case AverageReading::Correction: return cad::leadingNumber(text) == -1;
    case AverageReading::Check: return cad::leadingNumber(text) != 0;
    case AverageReading::Boolean: {
      const std::string word = Lowered(text);
      if (word == "true") return true;
      if (word == "false") return false;
      // After matching "true" or "false" in any letter case, it falls back to the number: "-1" is
      // true and "0" is false.
      return cad::leadingNumber(text) != 0;
    }
  }
  // Reached only for a value outside the three enumerators.
  return false;
}

}  // namespace pellick
