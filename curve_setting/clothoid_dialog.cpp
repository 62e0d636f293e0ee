/*
 * Builds the clothoid dialog on form3 and handles its OK. Editing A or R runs CheckFeasibility,
 * which alone turns OK on. OnOk reads every box through one BoxReader, repeats that check, then
 * tests the inner widths, the drawing bounds and the tangent length. Only after all of these pass
 * does it hide the form, store the IP number, draw and end the program with EndProgram. Any
 * refusal shows a notice and returns, leaving the dialog open.
 */
#include "curve_setting/clothoid_dialog.h"

#include "common/drawing/units.h"
#include "common/host/host_errors.h"
#include "common/numbers/box_number.h"
#include "curve_setting/clothoid_drawing.h"
#include "curve_setting/dialog_controls.h"
#include "curve_setting/dialog_input.h"
#include "curve_setting/drawing_bounds.h"
#include "curve_setting/messages.h"
#include "curve_setting/notice.h"
#include "curve_setting/tangent_cut.h"

namespace torvane {

namespace {

// An unticked pair leaves both widths at 0 and reads neither box, so text left in the disabled
// boxes is never refused.
WidthChoice ReadWidths(const cad::Form& f, BoxReader& reader, const char* check,
                       const char* kaField, const char* kaName, const char* keField,
                       const char* keName) {
  WidthChoice w;
  w.on = Ticked(f, check);
  if (!w.on) return w;
  w.ka = reader.width(f(kaField).text(), kaName);
  w.ke = reader.width(f(keField).text(), keName);
  return w;
}

// Checks the boxes and, when they hold a curve that can be drawn, draws it and ends
// the program; otherwise says why and leaves the dialog open.
void OnOk(TorvaneRun& run) {
  cad::Form& f = run.forms.form3;
  BoxReader reader;
  // Both boxes are read before ok() is tested; the reader keeps only the first refusal, so a bad A
  // is reported ahead of a bad R.
  const double a = reader.positiveLength(f(kParameterField).text(), kParameterBox);
  const double r = reader.positiveLength(f(kClothoidRadiusField).text(), kRadiusBox);
  if (!reader.ok()) {
    // A box emptied or set to 0 after OK was enabled: OK waits for the check again.
    f(kClothoidOk).enabled = false;
    ShowNotice(run.user, *reader.error());
    return;
  }
  // The live check may not have seen these exact values, so it runs again; it switches OK off when
  // the curve does not fit, and OK's state then decides whether to go on.
  CheckFeasibility(run);
  if (!f(kClothoidOk).enabled) return;

  ClothoidChoices choices;
  choices.elements = Ticked(f, kClothoidElementsCheck);
  choices.cutTangents = Ticked(f, kClothoidCutCheck);
  choices.ipMark = Ticked(f, kClothoidIpMarkCheck);
  const bool numberShown = choices.elements || choices.ipMark;
  // The IP number box is read only when the table or the IP mark will show it; otherwise 0 is
  // stored.
  const std::int32_t n = numberShown ? reader.ipNumber(f(kClothoidIpNumberField).text()) : 0;
  choices.outer = ReadWidths(f, reader, kOuterWidthCheck, kOuterKaField, kOuterKaBox,
                             kOuterKeField, kOuterKeBox);
  choices.inner = ReadWidths(f, reader, kInnerWidthCheck, kInnerKaField, kInnerKaBox,
                             kInnerKeField, kInnerKeBox);
  if (!reader.ok()) {
    ShowNotice(run.user, *reader.error());
    return;
  }
  // Widths and r are both in metres here; an inner width at KE of R or more would leave the inner
  // arc a radius of zero or less.
  if (choices.inner.on && (choices.inner.ka >= r || choices.inner.ke >= r)) {
    ShowNotice(run.user, kInnerWidthTooLarge);
    return;
  }
  const ClothoidElements e =
      ComputeClothoidElements(a * cad::kUnitsPerMetre, r * cad::kUnitsPerMetre, run.tangents.ia);
  const ClothoidCurvePlace place = PlaceClothoidCurve(run.tangents, e);
  // The three points are checked before anything is drawn, so a refusal leaves the drawing as it
  // was.
  if (auto why = BeyondDrawing({place.ka1, place.ka2, place.centre}, "AかR")) {
    ShowNotice(run.user, *why);
    return;
  }
  if (choices.cutTangents) {
    // The tangent length D is checked only when the tangent lines are to be cut at KA1 and KA2.
    if (auto why = TangentTooLong(run.tangents, e.d, "D", "AかR")) {
      ShowNotice(run.user, *why);
      return;
    }
  }
  // The form is hidden and the IP number stored before drawing, because the drawing reads the
  // number from the tangent record.
  f.hide();
  run.tangents.ipNumber = n;
  DrawClothoidCurve(run, e, choices);
  throw cad::EndProgram{0};
}

}  // namespace

void CheckFeasibility(TorvaneRun& run) {
  cad::Form& f = run.forms.form3;
  const std::optional<double> a = cad::boxNumber(f(kParameterField).text());
  const std::optional<double> r = cad::boxNumber(f(kClothoidRadiusField).text());
  // Blank, unreadable or non-positive values leave the label and OK as they stand, so a half-typed
  // value changes neither.
  if (!a || !r || *a <= 0 || *r <= 0) return;
  const bool feasible = ClothoidFeasible(*a, *r, run.tangents);
  f(kFeasibilityLabel).caption = feasible ? "" : kInfeasible;
  f(kClothoidOk).enabled = feasible;
}

// Every handler captures run by reference, so run must outlive the form; OK stays disabled until
// CheckFeasibility sees an A and R that fit.
void BuildClothoidDialog(TorvaneRun& run) {
  cad::Form& f = run.forms.form3;
  f.add(cad::ControlKind::Frame, "Frame1", "要素");
  AddLabelledBox(f, "Label1", kParameterBox, kParameterField, "Frame1").onChange = [&run] {
    CheckFeasibility(run);
  };
  AddLabelledBox(f, "Label2", kRadiusBox, kClothoidRadiusField, "Frame1").onChange = [&run] {
    CheckFeasibility(run);
  };
  f.add(cad::ControlKind::Label, kFeasibilityLabel).container = "Frame1";
  AddCheckBox(f, kClothoidElementsCheck, "曲線要素も作図", true, "Frame1");
  AddLabelledBox(f, "Label4", kIpNumberBox, kClothoidIpNumberField, "Frame1");
  AddCheckBox(f, kClothoidCutCheck, "IP線の切断", true, "Frame1");
  AddCheckBox(f, kClothoidIpMarkCheck, "IP点の記入", true, "Frame1");
  AddCheckBox(f, kOuterWidthCheck, "外側幅員線", false);
  AddLabelledBox(f, "Label5", "KA", kOuterKaField);
  AddLabelledBox(f, "Label6", "KE", kOuterKeField);
  AddCheckBox(f, kInnerWidthCheck, "内側幅員線", false);
  AddLabelledBox(f, "Label7", "KA", kInnerKaField);
  AddLabelledBox(f, "Label8", "KE", kInnerKeField);
  f.add(cad::ControlKind::CommandButton, kClothoidOk, "OK").onClick = [&run] { OnOk(run); };
  f(kClothoidOk).enabled = false;

  // These calls come after every control exists, because each one sets the listed controls'
  // enabled state at once.
  EnableWithCheckBox(f, kClothoidElementsCheck, {"Label4", kClothoidIpNumberField});
  EnableWithCheckBox(f, kOuterWidthCheck, {"Label5", kOuterKaField, "Label6", kOuterKeField});
  EnableWithCheckBox(f, kInnerWidthCheck, {"Label7", kInnerKaField, "Label8", kInnerKeField});
  // Closing the window sets out nothing: the program ends with the drawing as it was.
  f.onClose = [&run] {
    run.forms.form3.hide();
    throw cad::EndProgram{0};
  };
}

}  // namespace torvane
