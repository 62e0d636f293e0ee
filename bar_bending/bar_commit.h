// The bar data dialog's OK and Cancel: a new bar is dimensioned, labelled, grouped
// and given its record; a corrected bar gets its record and label texts rewritten.
#pragma once

#include "common/host/document.h"

namespace pellick {

struct PellickRun;

// OK. A field whose value does not fit is reported and the dialog stays open with
// nothing written; otherwise the record is stored (creation advances the bar
// number) and the main window returns.
void CommitBar(PellickRun& run);

// Cancel: ends the selection and returns to the main window; nothing is written.
void CancelBar(PellickRun& run);

// Gathers the selected entities, in selection order, into one new group, which is
// then the only selected entity. Returns its position.
cad::Position BuildBarGroup(cad::Document& doc);

}  // namespace pellick
