/*
 * main3 empties the detected marks and reads the wording option before collecting the selection,
 * so the drawing-order dialog loads from this run's marks alone.
 */
#include "bar_schedule/run_command.h"

#include "bar_schedule/drawing_order_dialog.h"
#include "common/drawing/entity.h"
#include "common/host/interaction.h"

namespace morvik {

void CollectRecords(MorvikRun& run) {
  cad::Document& doc = run.host.doc;
  doc.selectstart();
  // Spins until the status is no longer -1; only then are head and tail read.
  while (doc.getselectstatus() == -1) {
  }
  const cad::Position head = doc.getselectheadposition();
  const cad::Position tail = doc.getselecttailposition();
  // An empty selection (head 0) reads nothing.
  cad::walkSelection(doc, head, tail, [&](cad::Position position) {
    // Only group entities are handed to the record reader.
    if (doc.getkind(position) == cad::kKindGroup) {
      ReadScheduleRecord(run.host, position, run.records, run.detectedSymbols);
    }
  });
}

void main3(MorvikRun& run) {
  run.detectedSymbols.clear();
  run.useSiWording = run.forms.form1("Option1", 0).value() == 1;
  CollectRecords(run);
  LoadDrawingOrderDialog(run);
  run.forms.form3.show();
}

}  // namespace morvik
