/*
 * Connects to the host, initialises the record and builds every form before attaching listeners
 * and entering the dialog loop. This order means each control and handler exists before any event
 * arrives.
 */
#include "bar_bending/pellick_program.h"

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/data_check.h"
#include "bar_bending/main_menu.h"
#include "bar_bending/pellick_run.h"
#include "common/forms/event_loop.h"

namespace pellick {

void PellickMain(cad::ProgramContext& context) {
  PellickRun run(cad::connectToHost(context.objects, context.user), context.user);
  InitialiseBarRecord(run.record, run.recordInitialised);
  BuildMainMenu(run);
  BuildBarDataDialog(run);
  BuildCheckDialogs(run);
  // Each form's events go to the user side that runDialogs serves.
  for (cad::Form* form : run.forms()) form->setListener(&context.user);
  run.mainWindow.show();
  cad::runDialogs(context.user, run.forms());
}

}  // namespace pellick
