// The dialog "クロソイド": its frames, controls and defaults, the enabling rules, the live
// length display and its buttons; and the About box it opens.
#pragma once

#include "clothoid/quellin_run.h"

namespace quellin {

// Builds Form1 with every control at its default, the length display showing the
// clothoid length of the default A and KE. "OK" draws one clothoid, "終了" (also the
// Escape key) ends the program, "About" opens the About box.
void BuildClothoidDialog(QuellinRun& run);

// Builds Form2: a title line, a version line, a credits line and "OK", which closes it.
void BuildAboutBox(QuellinRun& run);

}  // namespace quellin
