// Station and special-point texts as they are drawn: along the direction the walk
// gives them, or, with upright labels asked for, turned half a turn where that
// direction would have them read upside down.
#pragma once

#include <cstdint>
#include <string>

#include "common/host/document.h"

namespace sokuten {

// The program's option that asks for upright labels.
inline constexpr const char* kUprightLabelsOption = "--upright-labels";

// A text's angle and origin code.
struct TextPlacement {
  double angle = 0;
  std::int16_t origin = 0;
};

// Whether a text at `angle` degrees reads upside down for someone reading the drawing
// from its bottom or its right: its direction, brought into [0, 360), lies beyond 90
// and up to 270 (a text running straight up, at 90, is read from the right; one
// running straight down, at 270, is turned).
bool ReadsUpsideDown(double angle);

// The placement that keeps the text's box where it is but reads the other way: the
// angle turned by 180 and the origin code at the opposite corner or side of the box
// (8 − origin: bottom-left and top-right, middle-left and middle-right swap), so the
// text still lies on the same side of the alignment at the same distance.
TextPlacement HalfTurned(TextPlacement placement);

// Draws a mark text with `addscalabletext`; with `upright`, one that would read upside
// down is drawn half-turned.
void AddMarkText(cad::Document& doc, bool upright, const std::string& text, double x, double y,
                 TextPlacement placement);

}  // namespace sokuten
