/*
 * Builds the bar data dialog in run.barData and converts between its fields and a BarRecord.
 * BuildBarDataDialog must run before the other functions, since they look up controls by the names
 * it adds. The hidden marker field sets the mode: empty means creation, so activation measures the
 * selection; otherwise it holds a group position. ReadBarDataDialog parses into a copy and assigns
 * the record only when every integer field fits, so a failed read leaves it untouched.
 */
#include "bar_bending/bar_data_dialog.h"

#include <stdexcept>

#include "bar_bending/bar_commit.h"
#include "bar_bending/measure_selection.h"
#include "bar_bending/pellick_run.h"
#include "common/numbers/integer_conversion.h"
#include "common/numbers/leading_number.h"
#include "common/records/bar_record_names.h"

namespace pellick {

namespace {

using cad::ControlKind;

// Inclusive list of decimal strings; Numbered(0, 4) gives "0" to "4".
std::vector<std::string> Numbered(int from, int to) {
  std::vector<std::string> items;
  for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
  return items;
}

cad::Control& AddCombo(cad::Form& form, const char* name, const char* frame,
                       std::vector<std::string> items, const std::string& text) {
  cad::Control& combo = form.add(ControlKind::ComboBox, name);
  combo.container = frame;
  combo.items = std::move(items);
  // An empty initial text, as for the second number and the second symbol, leaves that combo
  // blank.
  combo.setTextQuietly(text);
  return combo;
}

void AddLabel(cad::Form& form, const char* name, const char* frame, const char* caption) {
  form.add(ControlKind::Label, name, caption).container = frame;
}

// The field's text as a 16-bit integer; std::nullopt when it does not fit.
std::optional<std::int16_t> FieldNumber(const cad::Form& dialog, const char* field) {
  try {
    // When toInt16 reports that a value does not fit, its nullopt passes straight through. Only
    // out_of_range, thrown for a number too large even for a double, is caught here.
    return cad::toInt16(cad::leadingNumber(dialog(field).text()));
  } catch (const std::out_of_range&) {
    return std::nullopt;  // beyond even a double
  }
}

std::string OutOfRange(const char* fieldName) {
  return std::string("「") + fieldName + "」" + kOutOfRange;
}

}  // namespace

void BuildBarDataDialog(PellickRun& run) {
  cad::Form& f = run.barData;
  f.add(ControlKind::Frame, "Frame1", "鉄筋番号");
  cad::Control& symbol = f.add(ControlKind::TextBox, kSymbolField);
  symbol.container = "Frame1";
  symbol.setTextQuietly("S");
  AddCombo(f, kNumber1Field, "Frame1", Numbered(1, 30), "1");
  AddLabel(f, "Label1", "Frame1", "-");
  AddCombo(f, kNumber2Field, "Frame1", Numbered(1, 9), "");
  AddCombo(f, kSymbol2Field, "Frame1", {"R", "L", "A", "B", "C"}, "");

  f.add(ControlKind::Frame, "Frame2", "鉄筋要素");
  AddLabel(f, "Label2", "Frame2", "本数");
  AddCombo(f, kCountField, "Frame2", Numbered(1, 10), "1");
  AddLabel(f, "Label3", "Frame2", "鉄筋径");
  AddCombo(f, kDiameterField, "Frame2",
           {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"},
           "D13");
  AddLabel(f, "Label4", "Frame2", "鉄筋長");
  cad::Control& length = f.add(ControlKind::TextBox, kLengthField);
  length.container = "Frame2";
  length.setTextQuietly("0");
  f.add(ControlKind::CheckBox, kAverageBox, "平均長").container = "Frame2";
  AddLabel(f, "Label5", "Frame2", "１本当り           圧接箇所数");
  AddCombo(f, kWeldsField, "Frame2", Numbered(0, 4), "0");

  // The handlers capture run by reference, so run must outlive the form.
  f.add(ControlKind::CommandButton, kOkButton, "OK").onClick = [&run] { CommitBar(run); };
  f.add(ControlKind::CommandButton, kCancelButton, "キャンセル").onClick = [&run] { CancelBar(run); };
  f.add(ControlKind::TextBox, kModeMarker).visible = false;

  f.onActivate = [&run] {
    if (InCreationMode(run.barData)) MeasureSelection(run);
  };
  // Closing the window goes through CancelBar like the Cancel button, so it also ends the
  // selection and shows the main window.
  f.onClose = [&run] { CancelBar(run); };
}

bool InCreationMode(const cad::Form& dialog) { return dialog(kModeMarker).text().empty(); }

cad::Control* FieldOfAttribute(cad::Form& dialog, const std::string& name) {
  // Pairs each record attribute name with the control that shows it. The lookup is a linear scan
  // of these nine entries.
  static const std::pair<const char*, const char*> kFields[] = {
      {cad::kAttrSymbol, kSymbolField},     {cad::kAttrNumber1, kNumber1Field},
      {cad::kAttrNumber2, kNumber2Field},   {cad::kAttrCount, kCountField},
      {cad::kAttrDiameter, kDiameterField}, {cad::kAttrLength, kLengthField},
      {cad::kAttrAverage, kAverageBox},     {cad::kAttrSymbol2, kSymbol2Field},
      {cad::kAttrWelds, kWeldsField}};
  for (const auto& [attribute, field] : kFields) {
    if (name == attribute) return &dialog(field);
  }
  return nullptr;
}

std::optional<std::string> ReadBarDataDialog(const cad::Form& dialog, BarRecord& record) {
  // Describes the five integer fields: the control, the name used in the message, and the
  // BarRecord member that receives the value.
  const struct {
    const char* field;
    const char* fieldName;
    std::int16_t BarRecord::*member;
  } kIntegers[] = {{kNumber1Field, "種別数字1", &BarRecord::number1},
                   {kNumber2Field, "種別数字2", &BarRecord::number2},
                   {kCountField, "本数", &BarRecord::count},
                   {kLengthField, "鉄筋長", &BarRecord::length},
                   {kWeldsField, "圧接箇所数", &BarRecord::welds}};
  BarRecord read = record;
  read.symbol = dialog(kSymbolField).text();
  // Fields are read in table order, and the first that does not fit ends the read. With 鉄筋長 set to
  // 40000, the message names 鉄筋長 and no field is stored, even the earlier ones.
  for (const auto& integer : kIntegers) {
    const std::optional<std::int16_t> value = FieldNumber(dialog, integer.field);
    if (!value) return OutOfRange(integer.fieldName);
    read.*integer.member = *value;
  }
  read.diameter = dialog(kDiameterField).text();
  // Any non-zero check box value counts as set.
  read.average = dialog(kAverageBox).value() != 0;
  read.symbol2 = dialog(kSymbol2Field).text();
  record = read;
  return std::nullopt;
}

}  // namespace pellick
