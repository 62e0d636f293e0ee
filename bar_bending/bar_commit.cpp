/*
 * Handles the bar data dialog's OK and Cancel for one PellickRun. OK first reads the fields into
 * run.record. Then, going by the mode marker, it either dimensions, labels and groups a new bar
 * and writes its record, or rewrites the record and label of the group whose position the marker
 * holds. After either path, it clears the marker, ends the selection and shows the main window
 * again.
 */
#include "bar_bending/bar_commit.h"

#include <string>

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/bar_label.h"
#include "bar_bending/dimension_shape.h"
#include "bar_bending/pellick_run.h"
#include "common/host/message_box.h"
#include "common/numbers/integer_conversion.h"
#include "common/numbers/leading_number.h"

namespace pellick {

void CommitBar(PellickRun& run) {
  if (const auto problem = ReadBarDataDialog(run.barData, run.record)) {
    cad::msgBox(run.user, *problem, cad::kOkOnly);
    return;
  }
  run.barData.hide();
  cad::Document& doc = run.host.doc;
  cad::Control& marker = run.barData(kModeMarker);
  const bool creating = marker.text().empty();
  if (creating) {
    DimensionShape(run);
    PlaceLabel(run);
    WriteNewBarRecord(doc, BuildBarGroup(doc), run.record);
  } else {
    // The marker holds a position this run wrote there itself.
    cad::Position group = cad::toInt32(cad::leadingNumber(marker.text())).value_or(0);
    // UpdateBarRecord returns the group's final position, and RewriteLabel works on that position
    // rather than the one read from the marker.
    group = UpdateBarRecord(run.host, group, run.record);
    marker.setTextQuietly(std::to_string(group));
    RewriteLabel(run, group);
  }
  // Cleared so the next bar's record starts without the average flag.
  run.record.average = false;
  // Only a new bar advances the number; a correction keeps the record's numbers as read.
  const bool numberStuck = creating && !AdvanceBarNumber(run.record);
  marker.setTextQuietly("");
  doc.selectend();
  run.mainWindow.show();
  // Otherwise the next bar would silently take the same mark again.
  if (numberStuck) cad::msgBox(run.user, kBarNumberAtEnd, cad::kOkOnly);
}

void CancelBar(PellickRun& run) {
  run.host.doc.selectend();
  run.mainWindow.show();
  run.barData.hide();
}

cad::Position BuildBarGroup(cad::Document& doc) { return doc.Database().groupSelection(); }

}  // namespace pellick
