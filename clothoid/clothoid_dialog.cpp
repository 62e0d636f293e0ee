/*
 * Builds the dialog's form from four frames of controls, each set to its default, and the About
 * form. Each box, check and list is attached to its frame by the frame's name. The click and
 * change handlers are lambdas that hold references to the form or the run, so `run.forms` must
 * outlive every handler. The handlers keep the enabling rules and keep the length caption in step
 * with the A, KA, KE and egg-mode controls.
 */
#include "clothoid/clothoid_dialog.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "clothoid/dialog_controls.h"
#include "clothoid/length_display.h"
#include "clothoid/ok_command.h"
#include "common/host/host_errors.h"

namespace quellin {

namespace {

using cad::ControlKind;

// Frame names: a control joins a frame when its `container` holds one of these names.
constexpr const char* kElementsFrame = "Frame1";
constexpr const char* kWidthFrame = "Frame2";
constexpr const char* kMethodFrame = "Frame3";
constexpr const char* kGroupFrame = "Frame4";

// Returns the control so that callers can go on to set its handler or its `enabled` flag.
cad::Control& Add(cad::Form& form, ControlKind kind, const char* name, const std::string& caption,
                  const char* frame) {
  cad::Control& control = form.add(kind, name, caption);
  control.container = frame;
  return control;
}

// The default text is set before the caller assigns any onChange, so no handler exists yet when
// the box is filled.
cad::Control& AddBox(cad::Form& form, const char* name, const char* text, const char* frame) {
  cad::Control& box = Add(form, ControlKind::TextBox, name, "", frame);
  box.setTextQuietly(text);
  return box;
}

cad::Control& AddCheck(cad::Form& form, const char* name, const char* caption, bool ticked,
                       const char* frame) {
  cad::Control& check = Add(form, ControlKind::CheckBox, name, caption, frame);
  check.setValueQuietly(ticked ? 1 : 0);
  return check;
}

// A drop-down list showing its first item.
cad::Control& AddList(cad::Form& form, const char* name, std::vector<std::string> items,
                      int chosen, const char* frame) {
  // `chosen` indexes `items` without a check and must be in range. The mark list passes 1, so it
  // shows "＋" and not its first item.
  cad::Control& list = Add(form, ControlKind::ComboBox, name, "", frame);
  list.listOnly = true;
  list.items = std::move(items);
  list.listIndex = chosen;
  list.setTextQuietly(list.items[static_cast<std::size_t>(chosen)]);
  return list;
}

// A check counts as ticked only when its value is 1, the value AddCheck stores for true.
bool Ticked(const cad::Form& form, const char* check) { return form(check).value() == 1; }

void SetEnabled(cad::Form& form, std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) form(name).enabled = enabled;
}

// Reads A, KE and KA and the egg tick afresh on each call. It is the onChange of all three boxes,
// so typing in any of them refreshes the caption.
void ShowLength(cad::Form& form) {
  form(kLengthDisplay).caption =
      LengthDisplayText(form(kParameterBox).text(), form(kEndRadiusBox).text(),
                        form(kStartRadiusBox).text(), Ticked(form, kEggModeCheck));
}

// Egg mode names the ends KAE and KEE and takes the start radius from the KA box.
void ApplyEggMode(cad::Form& form) {
  const bool egg = Ticked(form, kEggModeCheck);
  form(kStartRadiusLabel).caption = egg ? "KAE" : "KA";
  form(kEndRadiusLabel).caption = egg ? "KEE" : "KE";
  for (const WidthLineControls& line : {kOuterWidthLine, kInnerWidthLine}) {
    form(line.startLabel).caption = egg ? "幅員(KAE)" : "幅員(KA)";
    form(line.endLabel).caption = egg ? "幅員(KEE)" : "幅員(KE)";
  }
  // The box is set last. setText fires ShowLength, which then sees the new KA text with the egg
  // tick already in place. Unticking puts kInfinity back, so the length is measured from the
  // clothoid's origin again.
  cad::Control& box = form(kStartRadiusBox);
  box.enabled = egg;
  box.setText(egg ? "100" : kInfinity);  // a change of the box shows the length again
}

// A width line's widths can be typed while it is ticked; the joining lines can be
// asked for while either width line is.
void ApplyWidthLine(cad::Form& form, const WidthLineControls& line,
                    const WidthLineControls& other) {
  // The joining check stays enabled while the other line is ticked. Outer ticked, then inner
  // ticked and unticked, leaves it enabled. Disabling it does not clear its own tick.
  const bool on = Ticked(form, line.check);
  SetEnabled(form,
             {line.startLabel, line.startBox, line.startUnit, line.endLabel, line.endBox,
              line.endUnit},
             on);
  form(kJoiningLinesCheck).enabled = on || Ticked(form, other.check);
}

void AddElementsFrame(cad::Form& form) {
  form.add(ControlKind::Frame, kElementsFrame, "クロソイド要素");
  // Starts unticked, which matches the disabled KA box and the "KA"/"KE" captions.
  AddCheck(form, kEggModeCheck, "卵形クロソイドを作図", false, kElementsFrame).onClick = [&form] {
    ApplyEggMode(form);
  };
  Add(form, ControlKind::Label, kParameterLabel, "パラメータ(m)", kElementsFrame);
  AddBox(form, kParameterBox, "100", kElementsFrame).onChange = [&form] { ShowLength(form); };
  Add(form, ControlKind::Label, kStartRadiusLabel, "KA", kElementsFrame);
  // Begins disabled and at kInfinity, the state ApplyEggMode gives when egg mode is off.
  cad::Control& startRadius = AddBox(form, kStartRadiusBox, kInfinity, kElementsFrame);
  startRadius.enabled = false;
  startRadius.onChange = [&form] { ShowLength(form); };
  Add(form, ControlKind::Label, "Label3", "接円の半径(m)", kElementsFrame);
  Add(form, ControlKind::Label, kEndRadiusLabel, "KE", kElementsFrame);
  AddBox(form, kEndRadiusBox, "100", kElementsFrame).onChange = [&form] { ShowLength(form); };
  // Index 0 makes "right bend" the default, which matches `Bend::Right` in ClothoidInputs.
  AddList(form, kBendList, {kRightBend, kLeftBend}, 0, kElementsFrame);
  Add(form, ControlKind::Label, "Label5", "クロソイド長(m)", kElementsFrame);
  Add(form, ControlKind::Label, kLengthDisplay, "0", kElementsFrame);
}

void AddWidthLine(cad::Form& form, const WidthLineControls& line, const char* caption) {
  AddCheck(form, line.check, caption, false, kWidthFrame);
  Add(form, ControlKind::Label, line.startLabel, "幅員(KA)", kWidthFrame);
  AddBox(form, line.startBox, "5", kWidthFrame);
  Add(form, ControlKind::Label, line.startUnit, "m", kWidthFrame);
  Add(form, ControlKind::Label, line.endLabel, "幅員(KE)", kWidthFrame);
  AddBox(form, line.endBox, "5", kWidthFrame);
  Add(form, ControlKind::Label, line.endUnit, "m", kWidthFrame);
  // All six width controls start disabled, the state ApplyWidthLine gives for an unticked line.
  SetEnabled(form,
             {line.startLabel, line.startBox, line.startUnit, line.endLabel, line.endBox,
              line.endUnit},
             false);
}

void AddWidthFrame(cad::Form& form) {
  form.add(ControlKind::Frame, kWidthFrame, "幅員線/接円");
  AddWidthLine(form, kOuterWidthLine, "外側に幅員線を作図する");
  AddWidthLine(form, kInnerWidthLine, "内側に幅員線を作図する");
  // Each handler passes the other line too, so the joining check can look at both ticks.
  form(kOuterWidthLine.check).onClick = [&form] {
    ApplyWidthLine(form, kOuterWidthLine, kInnerWidthLine);
  };
  form(kInnerWidthLine.check).onClick = [&form] {
    ApplyWidthLine(form, kInnerWidthLine, kOuterWidthLine);
  };
  // Starts disabled because both width lines start unticked.
  AddCheck(form, kJoiningLinesCheck, "CLと幅員線の間に線を引く", false, kWidthFrame).enabled =
      false;
  // Ticked by default, so the centre-line check that depends on it starts enabled.
  AddCheck(form, kTangentArcsCheck, "接円弧を作図する", true, kWidthFrame).onClick = [&form] {
    form(kArcCentreLinesCheck).enabled = Ticked(form, kTangentArcsCheck);
  };
  AddCheck(form, kArcCentreLinesCheck, "接円弧の中心と端点を結ぶ", true, kWidthFrame);
}

void AddMethodFrame(cad::Form& form) {
  form.add(ControlKind::Frame, kMethodFrame, "作図方法");
  Add(form, ControlKind::Label, kStepLabel, "座標計算間隔(m)", kMethodFrame);
  AddBox(form, kStepBox, "1", kMethodFrame);
  Add(form, ControlKind::Label, kBaseLabel, "座標計算基準(m)", kMethodFrame);
  AddBox(form, kBaseBox, "0", kMethodFrame);
  Add(form, ControlKind::Label, "Label17", "作図方法", kMethodFrame);
  AddList(form, kMethodList, {kSplineMethod, kChainedLinesMethod}, 0, kMethodFrame);
  AddCheck(form, kMarksCheck, "座標計算点に記号を記入", false, kMethodFrame).onClick = [&form] {
    form(kMarkList).enabled = Ticked(form, kMarksCheck);
  };
  // Starts disabled, which matches the unticked marks check.
  AddList(form, kMarkList, {"●", "＋", "×"}, 1, kMethodFrame).enabled = false;
}

}  // namespace

void BuildClothoidDialog(QuellinRun& run) {
  cad::Form& form = run.forms.form1;
  // With no control box, the dialog can be closed only through its own buttons.
  form.controlBox = false;
  AddElementsFrame(form);
  AddWidthFrame(form);
  AddMethodFrame(form);
  form.add(ControlKind::Frame, kGroupFrame, "グループ化");
  AddCheck(form, kGroupCheck, "グループ化する", true, kGroupFrame);
  form.add(ControlKind::CommandButton, kAboutButton, "About").onClick = [&run] {
    run.forms.form2.show();
  };
  form.add(ControlKind::CommandButton, kEndButton, "終了").onClick = [] {
    // Ending the program is done by throwing, so it leaves through whatever catches
    // cad::EndProgram.
    throw cad::EndProgram{0};
  };
  // Escape presses "終了" and so ends the program.
  form.cancelButton = kEndButton;
  form.add(ControlKind::CommandButton, kOkButton, "OK").onClick = [&run] { RunOkCommand(run); };
  // This runs after all the boxes exist because it reads them. Egg mode starts off, so the
  // start-length text variant that needs no KA is used.
  form(kLengthDisplay).caption =
      InitialLengthText(form(kParameterBox).text(), form(kEndRadiusBox).text());
}

void BuildAboutBox(QuellinRun& run) {
  cad::Form& form = run.forms.form2;
  form.add(ControlKind::Label, "Label1", "クロソイド作図 quellin");
  form.add(ControlKind::Label, "Label2", "バージョン 1.0");
  form.add(ControlKind::Label, "Label3", "土木設計図面作成支援ツール");
  form.add(ControlKind::CommandButton, "Command1", "OK").onClick = [&run] {
    run.forms.form2.hide();
  };
}

}  // namespace quellin
