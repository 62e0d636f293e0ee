/*
 * Lets the user pick an existing bar group and loads its attribute record into the bar data dialog
 * for correction. StartCorrection walks the selection and calls LoadBarGroup for each group that
 * has at least six attributes. Only when no group qualifies does it end the selection, report this
 * and bring back the main window.
 */
#include "bar_bending/correction_pick.h"

#include <string>

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/pellick_run.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "common/records/bar_record_names.h"

namespace pellick {

void StartCorrection(PellickRun& run) {
  run.mainWindow.hide();
  cad::Document& doc = run.host.doc;
  const cad::SelectionOutcome selection = cad::runSelection(run.host, "");
  bool found = false;
  if (!selection.cancelled()) {
    cad::walkSelection(doc, selection.head, selection.tail, [&](cad::Position position) {
      if (doc.getkind(position) != cad::kKindGroup) return;
      doc.selectat(position, true);
      std::int32_t count = 0;
      doc.getgroupattributecount(position, count);
      // A group with fewer than six attributes is skipped, but it stays highlighted because it was
      // selected on the line above.
      if (count < 6) return;
      // Every qualifying group reloads the same dialog, so the last group walked is the one left
      // for editing.
      LoadBarGroup(run, position, count);
      run.barData.show();
      found = true;
    });
  }
  if (!found) {
    doc.selectend();
    cad::msgBox(run.user, kNoBarGroupPicked, cad::kOkOnly);
    run.mainWindow.show();
  }
}

void LoadBarGroup(PellickRun& run, cad::Position group, std::int32_t count) {
  cad::Document& doc = run.host.doc;
  cad::Form& dialog = run.barData;
  // A non-empty position in the mode marker puts the dialog in correction mode for this group;
  // StartCreation clears it for creation mode.
  dialog(kModeMarker).setTextQuietly(std::to_string(group));
  for (std::int32_t index = 0; index < count; ++index) {
    std::string name, value;
    doc.getgroupattribute(group, static_cast<std::int16_t>(index), name, value);
    cad::Control* field = FieldOfAttribute(dialog, name);
    // Attributes with no matching dialog field are ignored.
    if (field == nullptr) continue;
    if (name == cad::kAttrAverage) {
      // The average flag becomes a check value of 1 or 0 rather than text.
      field->setValue(ReadAverageFlag(value, AverageReading::Correction) ? 1 : 0);
    } else {
      field->setText(value);
    }
  }
  // A record from before the second symbol and the welds were kept has seven
  // attributes (the host counting its own as well on some versions).
  if (count == cad::BaseAttributeCount(run.host.app)) {
    // These fields are otherwise never written for an older record, so they are reset instead of
    // keeping values from an earlier load.
    dialog(kSymbol2Field).setText("");
    dialog(kWeldsField).setText("0");
  }
}

}  // namespace pellick
