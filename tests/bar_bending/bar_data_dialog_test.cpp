// The bar data dialog: its fields as they first show, and reading them into a record.
#include "bar_bending/bar_data_dialog.h"

#include <gtest/gtest.h>

#include "tests/bar_bending/hosted_run.h"

namespace pellick {
namespace {

using cad::ControlKind;

// Builds the decimal texts from `from` to `to` inclusive, so Range(1, 3) gives "1", "2", "3", and
// the list is empty when `from` is greater than `to`.
std::vector<std::string> Range(int from, int to) {
  std::vector<std::string> items;
  for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
  return items;
}

// A fresh run on an empty drawing builds the dialog. Each field is checked for its control kind,
// its frame, its drop-down items and its first text. No combo box is list-only, so any typed text
// reaches ReadBarDataDialog.
TEST(BarDataDialog, FieldsListsAndInitialTexts) {
  cad::Drawing d;
  testing::HostedRun hosted(d, "");
  const cad::Form& f = hosted.run().barData;
  EXPECT_EQ("鉄筋情報", f.caption);
  // One row per field: the name, the control kind, the containing frame, the drop-down items
  // (empty for text boxes) and the first text. Only the two second-part fields start empty.
  const struct {
    const char* name;
    ControlKind kind;
    const char* frame;
    std::vector<std::string> items;
    const char* text;
  } fields[] = {
      {kSymbolField, ControlKind::TextBox, "Frame1", {}, "S"},
      {kNumber1Field, ControlKind::ComboBox, "Frame1", Range(1, 30), "1"},
      {kNumber2Field, ControlKind::ComboBox, "Frame1", Range(1, 9), ""},
      {kSymbol2Field, ControlKind::ComboBox, "Frame1", {"R", "L", "A", "B", "C"}, ""},
      {kCountField, ControlKind::ComboBox, "Frame2", Range(1, 10), "1"},
      {kDiameterField, ControlKind::ComboBox, "Frame2",
       {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32", "D35", "D38", "D41", "D51"}, "D13"},
      {kLengthField, ControlKind::TextBox, "Frame2", {}, "0"},
      {kWeldsField, ControlKind::ComboBox, "Frame2", Range(0, 4), "0"},
  };
  // Streaming the field name into each expectation tells which row failed.
  for (const auto& field : fields) {
    const cad::Control& c = f(field.name);
    EXPECT_EQ(field.kind, c.kind()) << field.name;
    EXPECT_EQ(field.frame, c.container) << field.name;
    EXPECT_EQ(field.items, c.items) << field.name;
    EXPECT_EQ(field.text, c.text()) << field.name;
    EXPECT_FALSE(c.listOnly) << field.name;
  }
  EXPECT_EQ("鉄筋番号", f("Frame1").caption);
  EXPECT_EQ("鉄筋要素", f("Frame2").caption);
  EXPECT_EQ("平均長", f(kAverageBox).caption);
  EXPECT_EQ(0, f(kAverageBox).value());
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "-"}, {"Label2", "本数"}, {"Label3", "鉄筋径"}, {"Label4", "鉄筋長"},
      {"Label5", "１本当り           圧接箇所数"}};
  for (const auto& [name, caption] : labels) EXPECT_EQ(caption, f(name).caption) << name;
  EXPECT_EQ("OK", f(kOkButton).caption);
  EXPECT_EQ("キャンセル", f(kCancelButton).caption);
  // The mode marker stays hidden. In the commit tests a correction puts the group's position text
  // in it, and creation mode goes with it empty.
  EXPECT_FALSE(f(kModeMarker).visible);
  EXPECT_TRUE(InCreationMode(f));
}

// Each numeric field keeps only its leading number, ignoring spaces: "12abc" gives 12, "abc" gives
// 0 and " 1 240" gives 1240. Halves round to even, so "2.5" gives 2 and "3.5" gives 4. A nullopt
// result means the whole record was filled.
TEST(ReadBarDataDialog, TakesTheLeadingNumbersHalvesToEven) {
  cad::Drawing d;
  testing::HostedRun hosted(d, "");
  cad::Form& f = hosted.run().barData;
  f(kSymbolField).setText("K");
  f(kNumber1Field).setText("12abc");
  f(kNumber2Field).setText("2.5");
  f(kCountField).setText("abc");
  f(kLengthField).setText(" 1 240");
  f(kWeldsField).setText("3.5");
  f(kDiameterField).setText("D19");
  f(kSymbol2Field).setText("L");
  f(kAverageBox).setValue(1);
  BarRecord r;
  EXPECT_EQ(std::nullopt, ReadBarDataDialog(f, r));
  // Aggregate order is symbol, number1, number2, count, diameter, length, average, symbol2, welds.
  // The average comes from the box value 1.
  EXPECT_EQ((BarRecord{"K", 12, 2, 0, "D19", 1240, true, "L", 4}), r);
}

// Each case writes one out-of-range text into a fresh dialog. The message names that field. The
// record stays default even though the symbol was set to "Z", so nothing is written unless every
// field reads. "32767.5" rounds to even 32768, which is outside the range. "1e400" is beyond the
// double range.
TEST(ReadBarDataDialog, RefusesAValueOutsideSixteenBitsAndKeepsTheRecord) {
  const struct {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {kLengthField, "40010", "「鉄筋長」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
      {kLengthField, "32767.5", "「鉄筋長」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
      {kNumber1Field, "-40000", "「種別数字1」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
      {kNumber2Field, "1e400", "「種別数字2」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
      {kCountField, "99999", "「本数」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
      {kWeldsField, "70000", "「圧接箇所数」の値が範囲外です。-32768 から 32767 までの数値を入力してください。"},
  };
  for (const auto& c : cases) {
    cad::Drawing d;
    testing::HostedRun hosted(d, "");
    cad::Form& f = hosted.run().barData;
    f(c.field).setText(c.text);
    f(kSymbolField).setText("Z");
    BarRecord r;
    EXPECT_EQ(c.message, ReadBarDataDialog(f, r)) << c.field << " " << c.text;
    EXPECT_EQ(BarRecord{}, r) << c.field;
  }
  cad::Drawing d;
  testing::HostedRun hosted(d, "");
  // "-32768.5" rounds to even -32768, which is still inside sixteen bits, so the read succeeds.
  hosted.run().barData(kLengthField).setText("-32768.5");
  BarRecord r;
  EXPECT_EQ(std::nullopt, ReadBarDataDialog(hosted.run().barData, r));
  EXPECT_EQ(-32768, r.length);
}

}  // namespace
}  // namespace pellick
