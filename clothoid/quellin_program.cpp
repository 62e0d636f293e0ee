/*
 * Starts one run: connects to the host, builds both dialogs, shows the clothoid dialog and hands
 * both dialogs to the dialog loop.
 */
#include "clothoid/quellin_program.h"

#include "clothoid/clothoid_dialog.h"
#include "common/forms/event_loop.h"
#include "common/host/connection.h"

namespace quellin {

void QuellinMain(cad::ProgramContext& context) {
  QuellinRun run(cad::connectToHost(context.objects, context.user).app, context.user);
  BuildClothoidDialog(run);
  BuildAboutBox(run);
  run.forms.form1.show();
  cad::runDialogs(context.user, {&run.forms.form1, &run.forms.form2});
}

}  // namespace quellin
