/*
 * Builds the controls and handlers of the main window, the About box and the progress window on
 * the run's shared forms. The handlers capture the run by reference, so the run must outlive the
 * dialog loop. "実行" hides the main window before main3 runs, while "終了" and closing the main
 * window end with code 0.
 */
#include "bar_schedule/main_form.h"

#include "bar_schedule/run_command.h"
#include "common/host/host_errors.h"

namespace morvik {

namespace {
constexpr int kShiftBit = 1;
}  // namespace

void BuildMainWindow(MorvikRun& run) {
  cad::Form& form = run.forms.form1;
  form.add(cad::ControlKind::Frame, "Frame1", "単位系");
  // Both option buttons are named Option1, with indexes 0 and 1 inside Frame1, and SI at index 0
  // starts selected.
  cad::Control& si = form.add(cad::ControlKind::OptionButton, "Option1", "SI単位系", 0);
  si.container = "Frame1";
  si.setValueQuietly(1);
  form.add(cad::ControlKind::OptionButton, "Option1", "従来単位系", 1).container = "Frame1";
  form.add(cad::ControlKind::CommandButton, "Command1", "実行").onClick = [&run] {
    run.forms.form1.hide();
    main3(run);
  };
  form.add(cad::ControlKind::CommandButton, "Command2", "終了").onClick = [] {
    throw cad::EndProgram{0};
  };
  // Only a mouse-down with the Shift bit set opens the About box; which button was pressed is
  // ignored.
  form.onMouseDown = [&run](int /*button*/, int shift) {
    if ((shift & kShiftBit) != 0) run.forms.form2.show();
  };
  form.onClose = [] { throw cad::EndProgram{0}; };
}

void BuildAboutBox(MorvikRun& run) {
  cad::Form& form = run.forms.form2;
  form.add(cad::ControlKind::Label, "Label1", "鉄筋表");
  form.add(cad::ControlKind::Label, "Label2", "バージョン 1.0");
  form.add(cad::ControlKind::Label, "Label3", "2025年");
  form.add(cad::ControlKind::Label, "Label4", "土木設計図面作成支援ツール");
  form.add(cad::ControlKind::CommandButton, "Command1", "OK").onClick = [&run] {
    run.forms.form2.hide();
  };
}

void BuildProgressWindow(MorvikRun& run) {
  run.forms.form4.add(cad::ControlKind::Label, "Label1", kSortingLabel);
}

}  // namespace morvik
