/*
 * Starts the tool: it connects to the host and fills the run's tangent record by picking. It
 * builds all three dialogs against that same run, shows the curve type dialog and hands the three
 * forms to the dialog loop.
 */
#include "curve_setting/torvane_program.h"

#include "common/forms/event_loop.h"
#include "curve_setting/arc_dialog.h"
#include "curve_setting/clothoid_dialog.h"
#include "curve_setting/curve_type_dialog.h"
#include "curve_setting/tangent_selection.h"
#include "curve_setting/torvane_run.h"

namespace torvane {

void TorvaneMain(cad::ProgramContext& context) {
  TorvaneRun run(cad::connectToHost(context.objects, context.user), context.user);
  run.tangents = PickTangents(run.host, run.user);
  BuildCurveTypeDialog(run);
  BuildArcDialog(run);
  BuildClothoidDialog(run);
  run.forms.form1.show();
  TorvaneForms& forms = run.forms;
  cad::runDialogs(context.user, {&forms.form1, &forms.form2, &forms.form3});
}

}  // namespace torvane
