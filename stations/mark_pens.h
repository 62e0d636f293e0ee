// The pen colours of the marks: green for circles, tick bars and flag leaders, yellow
// for texts; set immediately before each entity is drawn.
#pragma once

#include "common/host/document.h"

namespace sokuten {

inline void MarkPen(cad::Document& doc) { doc.setmodalpencolor(0, 255, 0); }
inline void TextPen(cad::Document& doc) { doc.setmodalpencolor(255, 255, 0); }

// Text origin codes of the host: middle-left, top-right and bottom-right.
inline constexpr std::int16_t kOriginMiddleLeft = 3;
inline constexpr std::int16_t kOriginTopRight = 8;
inline constexpr std::int16_t kOriginBottomRight = 2;

}  // namespace sokuten
