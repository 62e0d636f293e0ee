// Drawing the symmetric clothoid curve: both clothoids as grouped polylines with their
// width lines, the cut tangents, the circular arc and its width arcs, the element table
// and the IP mark.
#pragma once

#include "curve_setting/clothoid_curve.h"
#include "curve_setting/torvane_run.h"

namespace torvane {

// A pair of width boxes, metres.
struct WidthChoice {
  bool on = false;
  double ka = 0;
  double ke = 0;
};

struct ClothoidChoices {
  bool elements = true;     // 曲線要素も作図
  bool cutTangents = true;  // IP線の切断
  bool ipMark = true;       // IP点の記入
  WidthChoice outer, inner;
};

// Draws the curve of `e` as `choices` say; the IP number is the tangent record's.
void DrawClothoidCurve(TorvaneRun& run, const ClothoidElements& e, const ClothoidChoices& choices);

}  // namespace torvane
