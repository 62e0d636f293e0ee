/*
 * Builds and drives Form2, the datum dialog. OpenDatumDialog fills in the highest and lowest
 * elevations of the walk's records and shows the form. Its OK button reads the DL and, when one is
 * given, draws the profile from ProfilePoints using the CL and the insertion point. It then sets
 * the CSV output, restores the measuring line and ends the run by throwing cad::EndProgram.
 */
#include "profile/datum_dialog.h"

#include "common/host/host_errors.h"
#include "common/host/message_box.h"
#include "common/numbers/number_format.h"
#include "profile/dunmark_texts.h"
#include "profile/profile_csv.h"
#include "profile/profile_lines.h"
#include "profile/typed_number.h"

namespace dunmark {

namespace {

void DrawProfile(DunmarkRun& run, double datum) {
  const std::vector<cad::Point> points =
      ProfilePoints(run.walk.records, run.walk.cl, run.insertion, datum);
  // Joins consecutive profile points: n points give n-1 lines, and fewer than two give none.
  for (std::size_t k = 1; k < points.size(); ++k) {
    run.host.doc.addline(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
  }
}

// OK: draws the profile when a DL is given (nothing when the box is empty), hands over
// the CSV either way, gives the line its colour back and ends the run.
void Ok(DunmarkRun& run) {
  const TypedNumber typed = ReadTypedNumber(run.forms.form2("Text1").text());
  // An out-of-range DL leaves the dialog up with nothing drawn, so the user can type again.
  if (typed.kind == TypedNumber::Kind::OutOfRange) {
    cad::msgBox(run.user, kDatumOutOfRange);
    return;
  }
  if (typed.kind == TypedNumber::Kind::Number) DrawProfile(run, typed.value);
  run.extras.setOutput(kCsvOption, ProfileCsv(run.walk.records, run.walk.cl));
  RestoreVirtualLine(run.host.doc, run.line);
  // Thrown from the click handler, so the run ends through the exception rather than by going back
  // to the dialog loop.
  throw cad::EndProgram{0};
}

}  // namespace

void BuildDatumDialog(DunmarkRun& run) {
  cad::Form& form = run.forms.form2;
  form.controlBox = false;
  form.add(cad::ControlKind::Label, "Label1", kHighestLabel);
  form.add(cad::ControlKind::Label, "Label2");
  form.add(cad::ControlKind::Label, "Label3", kLowestLabel);
  form.add(cad::ControlKind::Label, "Label4");
  form.add(cad::ControlKind::Label, "Label5", kDatumLabel);
  form.add(cad::ControlKind::TextBox, "Text1");
  // The handler captures run by reference, so run must outlive every click on this form.
  form.add(cad::ControlKind::CommandButton, "Command1", kOkCaption).onClick = [&run] { Ok(run); };
}

void OpenDatumDialog(DunmarkRun& run) {
  const ElevationExtremes extremes = ExtremesOf(run.walk.records);
  run.forms.form2("Label2").caption = cad::formatPattern(extremes.highest, kElevationPattern);
  run.forms.form2("Label4").caption = cad::formatPattern(extremes.lowest, kElevationPattern);
  run.forms.form2.show();
}

}  // namespace dunmark
