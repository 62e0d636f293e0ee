/*
 * Builds the arc dialog of form2 and handles its OK button. BuildArcDialog() adds the radius box,
 * the IP number box and three check boxes, and ties the number box to the elements check. OnOk()
 * reads and checks the boxes, refuses curves that leave the drawing or overrun a tangent, and
 * otherwise draws the curve and ends the program by throwing EndProgram.
 */
#include "curve_setting/arc_dialog.h"

#include "common/drawing/units.h"
#include "common/host/host_errors.h"
#include "curve_setting/dialog_controls.h"
#include "curve_setting/dialog_input.h"
#include "curve_setting/drawing_bounds.h"
#include "curve_setting/messages.h"
#include "curve_setting/notice.h"
#include "curve_setting/simple_curve_drawing.h"
#include "curve_setting/tangent_cut.h"

namespace torvane {

namespace {

// Checks the boxes and, when they hold a curve that can be drawn, draws it and ends
// the program; otherwise says why and leaves the dialog open.
void OnOk(TorvaneRun& run) {
  const cad::Form& f = run.forms.form2;
  SimpleCurveChoices choices;
  choices.elements = Ticked(f, kArcElementsCheck);
  choices.cutTangents = Ticked(f, kArcCutCheck);
  choices.ipMark = Ticked(f, kArcIpMarkCheck);

  BoxReader reader;
  // The radius is read in metres and scaled to drawing units by kUnitsPerMetre.
  const double radius =
      reader.positiveLength(f(kArcRadiusBox).text(), kRadiusBox) * cad::kUnitsPerMetre;
  const bool numberShown = choices.elements || choices.ipMark;
  // The IP number is read only when something shows it, so an empty box is not an error when
  // neither elements nor the IP mark are drawn.
  const std::int32_t n = numberShown ? reader.ipNumber(f(kArcIpNumberBox).text()) : 0;
  // The reader keeps its first error across both reads, so one check here covers both boxes.
  if (!reader.ok()) {
    ShowNotice(run.user, *reader.error());
    return;
  }
  const SimpleCurve curve = ComputeSimpleCurve(run.tangents, radius);
  if (auto why = BeyondDrawing({curve.centre, curve.bc, curve.ec}, kRadiusBox)) {
    ShowNotice(run.user, *why);
    return;
  }
  if (choices.cutTangents) {
    if (auto why = TangentTooLong(run.tangents, curve.tl, "TL", kRadiusBox)) {
      ShowNotice(run.user, *why);
      return;
    }
  }
  // The dialog is hidden before drawing; the throw then ends the program from inside the click
  // handler.
  run.forms.form2.hide();
  run.tangents.ipNumber = n;
  DrawSimpleCurve(run, radius, curve, choices);
  throw cad::EndProgram{0};
}

}  // namespace

void BuildArcDialog(TorvaneRun& run) {
  cad::Form& f = run.forms.form2;
  f.controlBox = false;
  AddLabelledBox(f, "Label1", kRadiusBox, kArcRadiusBox);
  f.add(cad::ControlKind::Label, "Label2", "m");
  AddCheckBox(f, kArcElementsCheck, "曲線要素も作図", true);
  AddLabelledBox(f, "Label3", kIpNumberBox, kArcIpNumberBox);
  AddCheckBox(f, kArcCutCheck, "IP線の切断", true);
  AddCheckBox(f, kArcIpMarkCheck, "IP点の作図", true);
  // The handler captures run by reference, so run must outlive the form's buttons.
  f.add(cad::ControlKind::CommandButton, "Command1", "OK").onClick = [&run] { OnOk(run); };
  // The IP number box and its label are enabled only while the elements box is ticked.
  EnableWithCheckBox(f, kArcElementsCheck, {"Label3", kArcIpNumberBox});
}

}  // namespace torvane
