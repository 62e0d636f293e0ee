// The pens and text sizes the schedule is drawn with.
#pragma once

#include "common/host/document.h"

namespace morvik {

// Inner lines: width 2, style 0, cyan.
void setline(cad::Document& doc);
// The title and the outer frame: width 3, style 0, white.
void setoutline(cad::Document& doc);
// Texts: width 2, style 0, green.
void settext(cad::Document& doc);

enum class TextSize { Title, Normal, Small };

// Title (7, 7, 2, 0), normal (3.5, 3.5, 0, 0), small (2.5, 2.5, 0, 0).
void SetTextSize(cad::Document& doc, TextSize size);

}  // namespace morvik
