// The one text size of Torvane's marks, texts and tables: 2 paper millimetres high,
// a third wider, on the paper scale s of the current layer.
#pragma once

#include "common/host/document.h"

namespace torvane {

inline void SetElementTextSize(cad::Document& doc, double s) {
  doc.setmodalscalabletextsize(2 * s * 1.3333333333333333, 2 * s, 0, 0);
}

}  // namespace torvane
