#include "bar_bending/measure_selection.h"

#include <cmath>
#include <string>

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/element_length.h"
#include "bar_bending/pellick_run.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "common/numbers/rounding.h"

namespace pellick {

namespace {

// RoundToWhole's domain: the lengths a 32-bit whole number holds.
constexpr double kLargestMeasurable = 2147483647;

}  // namespace

void StartCreation(PellickRun& run) {
  run.mainWindow.hide();
  const cad::SelectionOutcome selection = cad::runSelection(run.host, "");
  if (selection.cancelled() || selection.empty()) {
    run.host.doc.selectend();
    cad::msgBox(run.user, kNothingSelected, cad::kOkOnly);
    run.mainWindow.show();
    return;
  }
  run.barData(kModeMarker).setTextQuietly("");
  run.barData.show();
}

void MeasureSelection(PellickRun& run) {
  cad::Document& doc = run.host.doc;
  // Wider than the record's 16 bits, so that a long bar is shown as measured and
  // refused when the dialog is confirmed.
  std::int64_t total = 0;
  // The head first, then the tail; each member's successor is taken before the member
  // is handled, since handling may take it out of the selection.
  const cad::Position head = doc.getselectheadposition();
  const cad::Position tail = doc.getselecttailposition();
  cad::walkSelectionTakingNextFirst(doc, head, tail,
                     [&](cad::Position position) {
                       const std::int16_t kind = doc.getkind(position);
                       if (kind == cad::kKindGroup) {
                         cad::msgBox(run.user, kGroupInSelection, cad::kOkOnly);
                         doc.selectat(position, false);
                         return;
                       }
                       const double length = ElementLength(doc, kind, position);
                       // Coordinates within the drawing's bounds can still give a
                       // length no whole number of the host holds: told and left out,
                       // as a group is.
                       if (!(std::fabs(length) < kLargestMeasurable)) {
                         cad::msgBox(run.user, kTooLongToMeasure, cad::kOkOnly);
                         doc.selectat(position, false);
                         return;
                       }
                       total += static_cast<std::int64_t>(cad::RoundToWhole(length));
                     });
  const std::int64_t length = RoundUpToTen(total);

  const BarRecord& record = run.record;
  cad::Form& dialog = run.barData;
  dialog(kSymbolField).setText(record.symbol);
  dialog(kNumber1Field).setText(std::to_string(record.number1));
  dialog(kNumber2Field).setText(std::to_string(record.number2));
  dialog(kLengthField).setText(std::to_string(length));
  dialog(kWeldsField).setText(std::to_string(record.welds));
  dialog(kSymbol2Field).setText(record.symbol2);
}

}  // namespace pellick
