/*
 * Turns Form1's boxes and option buttons into RunSettings, with metres converted to drawing units.
 * Reading stops at the first unusable field. Each reader either returns a message naming the field
 * or fills its output, and ReadRunSettings passes the first message on in place of the settings.
 * The interval is read before the rows because 全測点 rows copy it. The rows are read before the
 * check that at least one row is on.
 */
#include "stations/settings_reading.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/drawing/units.h"
#include "common/numbers/box_number.h"
#include "common/numbers/integer_conversion.h"
#include "common/numbers/leading_number.h"

namespace sokuten {

namespace {

std::string NotANumber(const std::string& field) { return field + "には数値を入力して下さい"; }
std::string NotASpacing(const std::string& field) {
  return field + "には0.001（1mm）以上の値を入力して下さい";
}

// A length in metres as drawing units that a remainder can be taken by: positive and
// at least one whole drawing unit after rounding.
std::optional<std::string> ReadSpacing(const cad::Form& form, const char* box,
                                       const std::string& field, double& spacing) {
  const std::optional<double> metres = cad::boxNumber(form(box).text());
  if (!metres) return NotANumber(field);
  spacing = *metres * cad::kUnitsPerMetre;
  // Example: 0.0004 m is 0.4 units and rounds to 0, so it is refused; 0.001 m is 1 unit and is
  // accepted. The negation also refuses NaN.
  if (!(spacing > 0) || cad::roundHalfEven(spacing) < 1 || spacing > kLargestChainage) {
    return NotASpacing(field);
  }
  return std::nullopt;
}

RowMode ChosenMode(const cad::Form& form, const char* options) {
  // Button 1 wins over button 2; if neither has value 1, the row is off.
  if (form(options, 1).value() == 1) return RowMode::kEveryStation;
  if (form(options, 2).value() == 1) return RowMode::kGiven;
  return RowMode::kNone;
}

std::optional<std::string> ReadRow(const cad::Form& form, const char* options, const char* box,
                                   const std::string& field, double interval, MarkRow& row) {
  row.mode = ChosenMode(form, options);
  switch (row.mode) {
    case RowMode::kNone:
      row.spacing = 0;
      return std::nullopt;
    case RowMode::kEveryStation:
      // 全測点 marks every station, so its spacing is the interval already read.
      row.spacing = interval;
      return std::nullopt;
    case RowMode::kGiven:
      return ReadSpacing(form, box, field + "の間隔", row.spacing);
  }
  return std::nullopt;
}

// The leading numeric part of the text (0 when there is none), rounded halves to even.
std::optional<std::int32_t> ReadIpNumber(const std::string& text) {
  try {
    // An out_of_range from toInt32 becomes the refusal for a number beyond 32 bits.
    return cad::toInt32(cad::leadingNumber(text));
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

std::variant<RunSettings, std::string> ReadRunSettings(const cad::Form& form1) {
  RunSettings s;
  s.prefix = form1("Text6").text();
  const std::optional<double> number = cad::boxNumber(form1("Text1").text());
  if (!number) return NotANumber("始点測点");
  s.startNumber = *number;
  const std::optional<double> plus = cad::boxNumber(form1("Text2").text());
  if (!plus) return NotANumber("始点測点の追加距離（+）");
  s.plus = *plus * cad::kUnitsPerMetre;
  if (auto refusal = ReadSpacing(form1, "Text3", "測点間隔", s.interval)) return *refusal;
  // Checked only after the interval is read, because the start chainage is N × I + P.
  if (!(std::fabs(s.startChainage()) <= kLargestChainage)) {
    return std::string("始点測点が大きすぎます");
  }
  s.specialPoints = form1("Check1").value() == 1;
  if (s.specialPoints) {
    const std::optional<std::int32_t> ip = ReadIpNumber(form1("Text4").text());
    if (!ip) return std::string("最初のIP番号が大きすぎます");
    s.firstIpNumber = *ip;
  }
  if (auto refusal = ReadRow(form1, "Option1", "Text5", "測点文字", s.interval, s.text)) {
    return *refusal;
  }
  if (auto refusal = ReadRow(form1, "Option2", "Text7", "測点円", s.interval, s.circle)) {
    return *refusal;
  }
  if (auto refusal = ReadRow(form1, "Option3", "Text8", "測点横棒", s.interval, s.tickBar)) {
    return *refusal;
  }
  if (s.stationStep() == 0) return std::string("記入する項目がありません");
  // Option4 at index 0 chooses the station style; any other state gives the flag style.
  s.style =
      form1("Option4", 0).value() == 1 ? SpecialPointStyle::kStation : SpecialPointStyle::kFlag;
  return s;
}

}  // namespace sokuten
