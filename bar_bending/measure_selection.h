// Creation, first half: the user selects the drawn bar; Pellick cleans the selection,
// measures its developed length and offers it in the bar data dialog.
#pragma once

namespace pellick {

struct PellickRun;

// The "データ作成" button: hides the main window, lets the user select the bar's
// entities and opens the bar data dialog in creation mode. A cancelled or empty
// selection is reported and leads back to the main window.
void StartCreation(PellickRun& run);

// Runs when the dialog opens in creation mode: drops groups (with a message) and
// entities that are no part of a bar shape from the selection, sums the rounded
// lengths of the rest, rounds the total up to a multiple of 10 and fills the dialog.
void MeasureSelection(PellickRun& run);

}  // namespace pellick
