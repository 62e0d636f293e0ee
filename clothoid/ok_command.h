// What "OK" of the dialog "クロソイド" does: draws one clothoid and shows the dialog again.
#pragma once

#include "clothoid/quellin_run.h"

namespace quellin {

// Fetches the document, hides the dialog and reads it; input that cannot be drawn gets
// its message and nothing is drawn. Otherwise asks for the origin ("配置点(KA)を指定して
// ください。"; Cancel keeps (0, 0)) and draws. The dialog comes back with its values.
void RunOkCommand(QuellinRun& run);

}  // namespace quellin
