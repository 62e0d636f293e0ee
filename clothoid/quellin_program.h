// Quellin, the clothoid drawing tool: the program as the runner starts it.
#pragma once

#include "common/app/session.h"

namespace quellin {

// Message boxes without a title of their own show "ｸﾛｿｲﾄﾞ".
inline const cad::ProgramInfo kProgram{"quellin", "ｸﾛｿｲﾄﾞ"};

// Connects to the host and keeps the dialog "クロソイド" up: every OK draws one more
// clothoid, and only "終了" (or the Escape key) ends the program.
void QuellinMain(cad::ProgramContext& context);

}  // namespace quellin
