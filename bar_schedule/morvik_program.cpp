/*
 * Starts one run: unusable bar list options are refused with code 1 before the host is connected,
 * then all four forms are built on the run and handed to the dialog loop.
 */
#include "bar_schedule/morvik_program.h"

#include "bar_schedule/drawing_order_dialog.h"
#include "bar_schedule/main_form.h"
#include "bar_schedule/morvik_run.h"
#include "common/forms/event_loop.h"
#include "common/host/host_errors.h"
#include "common/host/message_box.h"

namespace morvik {

void MorvikMain(cad::ProgramContext& context) {
  if (const auto problem = BarListOptionProblem(context.extras)) {
    cad::msgBox(context.user, *problem, cad::kOkOnly);
    throw cad::EndProgram{1};
  }
  MorvikRun run(cad::connectToHost(context.objects, context.user), context.user);
  // Always set here, so the drawing steps build bar list files on this path.
  run.extras = &context.extras;
  BuildMainWindow(run);
  BuildAboutBox(run);
  BuildDrawingOrderDialog(run);
  BuildProgressWindow(run);
  run.forms.form1.show();
  MorvikForms& forms = run.forms;
  cad::runDialogs(context.user, {&forms.form1, &forms.form2, &forms.form3, &forms.form4});
}

}  // namespace morvik
