// The bar data dialog "鉄筋情報": its fields, lists and initial texts, the mode
// marker that tells creation from correction, and reading the fields into a record.
#pragma once

#include <optional>
#include <string>

#include "bar_bending/bar_record.h"
#include "common/forms/form.h"

namespace pellick {

struct PellickRun;

// Control names of the fields.
inline constexpr const char* kSymbolField = "Text1";      // 種別記号
inline constexpr const char* kNumber1Field = "Combo1";    // 種別数字1
inline constexpr const char* kNumber2Field = "Combo2";    // 種別数字2
inline constexpr const char* kSymbol2Field = "Combo3";    // 種別記号2
inline constexpr const char* kCountField = "Combo4";      // 本数
inline constexpr const char* kDiameterField = "Combo5";   // 鉄筋径
inline constexpr const char* kLengthField = "Text2";      // 長さ
inline constexpr const char* kAverageBox = "Check1";      // 平均長
inline constexpr const char* kWeldsField = "Combo6";      // 圧接個数
inline constexpr const char* kModeMarker = "Text3";       // empty: creation; else the group
inline constexpr const char* kOkButton = "Command1";
inline constexpr const char* kCancelButton = "Command2";

// Adds the controls to run.barData and wires its handlers: activation measures in
// creation mode, OK commits, Cancel and the close button cancel.
void BuildBarDataDialog(PellickRun& run);

// True when the marker is empty: the dialog is in creation mode.
bool InCreationMode(const cad::Form& dialog);

// The field that shows the record attribute `name`; nullptr for a name that is not
// one of the record's.
cad::Control* FieldOfAttribute(cad::Form& dialog, const std::string& name);

// Copies the fields into `record`: integer fields by the leading number of their
// text, halves to even. When a value does not fit 16 bits, leaves `record` as it
// was and returns the message that names the field.
std::optional<std::string> ReadBarDataDialog(const cad::Form& dialog, BarRecord& record);

}  // namespace pellick
