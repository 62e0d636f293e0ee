/*
 * Sets up one run. Both dialogs are built before the alignment is picked, Form1 is shown only
 * after picking, and the dialog loop then runs until the program ends.
 */
#include "stations/sokuten_program.h"

#include "common/forms/event_loop.h"
#include "stations/alignment_picking.h"
#include "stations/sokuten_run.h"
#include "stations/station_dialog.h"

namespace sokuten {

void SokutenMain(cad::ProgramContext& context) {
  SokutenRun run(cad::connectToHost(context.objects, context.user), context.user, context.extras);
  BuildStationDialog(run);
  BuildAboutBox(run);
  run.alignment = PickAlignment(run.host, run.user);
  run.forms.form1.show();
  cad::runDialogs(context.user, {&run.forms.form1, &run.forms.about});
}

}  // namespace sokuten
