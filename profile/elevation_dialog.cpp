#include "profile/elevation_dialog.h"

#include "common/host/host_errors.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "profile/datum_dialog.h"
#include "profile/dunmark_texts.h"
#include "profile/typed_number.h"

namespace dunmark {

namespace {

constexpr std::int16_t kPointMarkKind = 1;

cad::Position ContourAt(const DunmarkRun& run, std::size_t i) {
  return run.walk.records[i].contour;
}

// The elevation box as typed: nullopt (after telling the user) when it is out of
// range, so the walk stays where it is.
std::optional<TypedNumber> ReadElevationBox(DunmarkRun& run) {
  const TypedNumber typed = ReadTypedNumber(run.forms.form1("Text1").text());
  if (typed.kind == TypedNumber::Kind::OutOfRange) {
    cad::msgBox(run.user, kElevationOutOfRange);
    return std::nullopt;
  }
  return typed;
}

double TakeElevationBox(DunmarkRun& run, const TypedNumber& typed) {
  const std::optional<double> entered =
      typed.kind == TypedNumber::Kind::Number ? std::optional<double>(typed.value) : std::nullopt;
  return TakeElevation(run.walk, run.forms.form1("Text1").text(), entered);
}

// A ticked CL box makes the current record the CL; the box is then cleared and
// disabled, one CL per run.
void TakeClBox(DunmarkRun& run) {
  cad::Control& check = run.forms.form1("Check1");
  if (check.value() != 1) return;
  run.walk.cl = run.walk.current;
  check.setValue(0);
  check.enabled = false;
}

// Pre-fills the box for record `next`, then moves the highlight there.
void MoveTo(DunmarkRun& run, std::size_t next, double base) {
  if (auto text = PrefillText(run.walk, next, base)) run.forms.form1("Text1").setText(*text);
  run.host.doc.selectat(ContourAt(run, run.walk.current), false);
  run.walk.current = next;
  run.host.doc.selectat(ContourAt(run, next), true);
}

// After the last record: hide the dialog, take the insertion point, open the datum dialog.
void FinishWalk(DunmarkRun& run) {
  run.forms.form1.hide();
  run.host.app.setmessage(kPromptInsertion);
  run.insertion = cad::pickPoint(run.host.doc, cad::PointPickStyle::StandardAtLeastOne);
  run.host.doc.addpointmark(kPointMarkKind, run.insertion.x, run.insertion.y);
  OpenDatumDialog(run);
}

void Next(DunmarkRun& run) {
  const std::optional<TypedNumber> typed = ReadElevationBox(run);
  if (!typed) return;
  if (!run.walk.atLast()) run.forms.form1("Command1").enabled = true;
  TakeClBox(run);
  const double base = TakeElevationBox(run, *typed);
  if (run.walk.atLast()) {
    FinishWalk(run);
    return;
  }
  MoveTo(run, run.walk.current + 1, base);
}

// A ticked CL box stays ticked for the next "次へ".
void Back(DunmarkRun& run) {
  const std::optional<TypedNumber> typed = ReadElevationBox(run);
  if (!typed) return;
  const double base = TakeElevationBox(run, *typed);
  MoveTo(run, run.walk.current - 1, base);
  if (run.walk.current == 0) run.forms.form1("Command1").enabled = false;
}

// Closing the window gives up the run: nothing is drawn and the drawing is left as
// it was found.
void Close(DunmarkRun& run) {
  run.host.doc.selectat(ContourAt(run, run.walk.current), false);
  RestoreVirtualLine(run.host.doc, run.line);
  throw cad::EndProgram{0};
}

}  // namespace

void BuildElevationDialog(DunmarkRun& run) {
  cad::Form& form = run.forms.form1;
  form.add(cad::ControlKind::Label, "Label1", kElevationLabel);
  form.add(cad::ControlKind::TextBox, "Text1");
  form.add(cad::ControlKind::Label, "Label2", kMetreLabel);
  form.add(cad::ControlKind::CheckBox, "Check1", kMarkClCaption);
  cad::Control& back = form.add(cad::ControlKind::CommandButton, "Command1", kBackCaption);
  cad::Control& next = form.add(cad::ControlKind::CommandButton, "Command2", kNextCaption);
  back.enabled = false;
  back.onClick = [&run] { Back(run); };
  next.onClick = [&run] { Next(run); };
  form.onClose = [&run] { Close(run); };
}

void OpenElevationDialog(DunmarkRun& run) {
  run.walk.current = 0;
  run.host.doc.selectat(ContourAt(run, 0), true);
  run.forms.form1.show();
}

}  // namespace dunmark
