/*
 * Starts dunmark. kProgram declares its one --csv option. RunDunmark takes the measuring line, a
 * contour selection and their crossings, then builds both dialogs around one DunmarkRun and hands
 * control to the dialog loop, whose handlers do the rest.
 */
#include "profile/dunmark_program.h"

#include "common/forms/event_loop.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "profile/collect_crossings.h"
#include "profile/datum_dialog.h"
#include "profile/dunmark_texts.h"
#include "profile/elevation_dialog.h"

namespace dunmark {

const cad::ProgramInfo kProgram{
    "dunmark",
    "Dunmark",
    {{kCsvOption,
      "write the profile as a CSV file (UTF-8 with byte-order mark, header row, CRLF): one row "
      "per crossing in profile order with the distance from the CL, the elevation (empty for "
      "a skipped contour) and the drawing's x, y of the crossing, all in metres",
      true}}};

void RunDunmark(cad::HostConnection host, cad::UserSide& user, cad::ProgramExtras& extras) {
  std::optional<VirtualLine> line = PickVirtualLine(host);
  if (!line) return;

  const cad::SelectionOutcome selection = cad::runSelection(host, kPromptContours);
  // selectend closes a cancelled selection before the restore below.
  if (selection.cancelled()) host.doc.selectend();
  // A cancelled or empty selection leaves the drawing as it was found.
  if (selection.cancelled() || selection.empty()) {
    RestoreVirtualLine(host.doc, *line);
    return;
  }

  std::vector<ContourCrossing> crossings = CollectCrossings(host.doc, *line, selection);
  // Without crossings the walk would have no record 0 for OpenElevationDialog to show, so the run
  // stops here.
  if (crossings.empty()) {
    cad::msgBox(user, kNoCrossings);
    RestoreVirtualLine(host.doc, *line);
    return;
  }

  // run lives in this stack frame and the dialog handlers capture it by reference, so runDialogs
  // must finish before this function returns.
  DunmarkRun run(host, user, extras, *line, std::move(crossings));
  BuildElevationDialog(run);
  BuildDatumDialog(run);
  OpenElevationDialog(run);
  cad::runDialogs(user, {&run.forms.form1, &run.forms.form2});
}

void DunmarkMain(cad::ProgramContext& context) {
  RunDunmark(cad::connectToHost(context.objects, context.user), context.user, context.extras);
}

}  // namespace dunmark
