/*
 * Builds Form1, the station settings dialog, and the About box it opens. Controls are added by
 * name, option index and frame with their start values, and callbacks keep the enabling rules: a
 * spacing box is live only at 任意指定, 実行 stays live while some row marks, and the IP number and
 * style controls follow the BC/EC check box. The callbacks hold the form or the run by reference,
 * so both must outlive the forms.
 */
#include "stations/station_dialog.h"

#include <string>

#include "common/host/host_errors.h"
#include "stations/run_command.h"

namespace sokuten {

namespace {

using cad::ControlKind;

constexpr int kLeftButton = 1;

cad::Control& Add(cad::Form& form, ControlKind kind, const std::string& name,
                  const std::string& caption, const std::string& frame, int index = -1) {
  cad::Control& control = form.add(kind, name, caption, index);
  control.container = frame;
  return control;
}

cad::Control& AddText(cad::Form& form, const std::string& name, const std::string& text,
                      const std::string& frame) {
  cad::Control& box = Add(form, ControlKind::TextBox, name, "", frame);
  box.setTextQuietly(text);
  return box;
}

// One mark row: a frame with three captionless option buttons (記入しない, 全測点,
// 任意指定) and the spacing box; `chosen` is the option selected at start.
struct MarkRowControls {
  const char* frame;
  const char* caption;
  const char* options;
  const char* spacingBox;
  const char* spacing;
  int chosen;
  const char* prefixBox;  // the text row's 記入文字 box, after its spacing
};

// The rows in dialog order: text at 任意指定 every 100 m with prefix NO., circle at 任意指定 every 100 m,
// and tick bar at 全測点 with 20 m ready in its box. `chosen` indexes the options 0 記入しない, 1 全測点, 2
// 任意指定.
constexpr MarkRowControls kRows[] = {
    {kTextRowFrame, "測点文字", "Option1", "Text5", "100", 2, "Text6"},
    {kCircleRowFrame, "測点円", "Option2", "Text7", "100", 2, nullptr},
    {kTickRowFrame, "測点横棒", "Option3", "Text8", "20", 1, nullptr},
};

// Every row's 記入しない is chosen: nothing would be marked.
bool NothingToMark(const cad::Form& form) {
  // Only option 0 of each row is read; one row whose 記入しない is off is enough for a mark.
  for (const MarkRowControls& row : kRows) {
    if (form(row.options, 0).value() == 0) return false;
  }
  return true;
}

void AddMarkRow(cad::Form& form, const MarkRowControls& row, int labelNumber) {
  form.add(ControlKind::Frame, row.frame, row.caption);
  for (int index = 0; index < 3; ++index) {
    cad::Control& option = Add(form, ControlKind::OptionButton, row.options, "", row.frame, index);
    if (index == row.chosen) option.setValueQuietly(1);
    // The row is captured by copy, so the callback keeps its control names after the loop; 記入しない
    // can disable 実行 only when every other row is at 記入しない too, and any other option enables it.
    option.onClick = [&form, row, index] {
      form(row.spacingBox).enabled = index == 2;
      form("Command1").enabled = index != 0 || !NothingToMark(form);
    };
  }
  // The start state follows `chosen`: the text and circle rows open with their box live, the tick
  // row with it disabled.
  AddText(form, row.spacingBox, row.spacing, row.frame).enabled = row.chosen == 2;
  Add(form, ControlKind::Label, "Label" + std::to_string(labelNumber), "m毎", row.frame);
  if (row.prefixBox != nullptr) AddText(form, row.prefixBox, "NO.", row.frame);
}

void AddStartFrame(cad::Form& form) {
  form.add(ControlKind::Frame, "Frame1", "始点");
  Add(form, ControlKind::Label, "Label1", "始点測点", "Frame1");
  AddText(form, "Text1", "0", "Frame1");
  Add(form, ControlKind::Label, "Label2", "+", "Frame1");
  AddText(form, "Text2", "0", "Frame1");
  Add(form, ControlKind::Label, "Label3", "測点間隔", "Frame1");
  AddText(form, "Text3", "20", "Frame1");
  Add(form, ControlKind::Label, "Label4", "m", "Frame1");
}

void AddSpecialPointFrame(cad::Form& form) {
  form.add(ControlKind::Frame, "Frame2", "主要点");
  cad::Control& check = Add(form, ControlKind::CheckBox, "Check1", "BC/ECなども描画する", "Frame2");
  // Every control in this frame except the check box starts disabled, with the flag style already
  // chosen.
  Add(form, ControlKind::Label, "Label5", "最初のIP番号", "Frame2").enabled = false;
  AddText(form, "Text4", "1", "Frame2").enabled = false;
  Add(form, ControlKind::OptionButton, "Option4", "測点タイプ", "Frame2", 0).enabled = false;
  cad::Control& flag =
      Add(form, ControlKind::OptionButton, "Option4", "線形旗揚げタイプ", "Frame2", 1);
  flag.setValueQuietly(1);
  flag.enabled = false;
  // Sets all four controls' enabling together from Check1's value being 1, on mouse up rather than
  // on click.
  check.onMouseUp = [&form](int /*button*/, int /*shift*/) {
    const bool on = form("Check1").value() == 1;
    form("Label5").enabled = on;
    form("Text4").enabled = on;
    form("Option4", 0).enabled = on;
    form("Option4", 1).enabled = on;
  };
}

}  // namespace

void BuildStationDialog(SokutenRun& run) {
  cad::Form& form = run.forms.form1;
  AddStartFrame(form);
  AddSpecialPointFrame(form);
  form.add(ControlKind::Label, "Label6", "記入しない");
  form.add(ControlKind::Label, "Label7", "全測点");
  form.add(ControlKind::Label, "Label8", "任意指定");
  form.add(ControlKind::Label, "Label9", "記入文字");
  // Numbering continues after Label9, so the rows' m毎 labels never reuse the names above.
  int labelNumber = 10;
  for (const MarkRowControls& row : kRows) AddMarkRow(form, row, labelNumber++);
  form.add(ControlKind::Frame, "Frame3", "計算書");
  Add(form, ControlKind::CheckBox, "Check2", "各座標値を計算書出力", "Frame3").enabled = false;
  form.add(ControlKind::CommandButton, "Command2", "Cancel").onClick = [&run] {
    CancelCommand(run);
  };
  form.add(ControlKind::CommandButton, "Command1", "実行").onClick = [&run] { RunCommand(run); };
  // Any other button is ignored; the About box is a separate form that its own OK hides.
  form.onMouseDown = [&run](int button, int /*shift*/) {
    if (button == kLeftButton) run.forms.about.show();
  };
  // Closing the window by its frame draws nothing.
  form.onClose = [] { throw cad::EndProgram{0}; };
}

void BuildAboutBox(SokutenRun& run) {
  cad::Form& form = run.forms.about;
  form.add(ControlKind::Label, "Label1", "測点");
  form.add(ControlKind::Label, "Label2", "バージョン 1.0");
  form.add(ControlKind::Label, "Label3", "2025年");
  form.add(ControlKind::Label, "Label4", "道路線形の測点・主要点記入ツール");
  form.add(ControlKind::CommandButton, "Command1", "OK").onClick = [&run] {
    run.forms.about.hide();
  };
}

}  // namespace sokuten
