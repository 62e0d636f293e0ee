// Drawing the simple circular curve: the arc, the element texts in their circle, the
// cut tangents and the IP mark.
#pragma once

#include "curve_setting/simple_curve.h"
#include "curve_setting/torvane_run.h"

namespace torvane {

struct SimpleCurveChoices {
  bool elements = true;     // 曲線要素も作図
  bool cutTangents = true;  // IP線の切断
  bool ipMark = true;       // IP点の作図
};

// Draws the curve of radius r (drawing units) as `choices` say; the IP number is the
// tangent record's.
void DrawSimpleCurve(TorvaneRun& run, double r, const SimpleCurve& curve,
                     const SimpleCurveChoices& choices);

}  // namespace torvane
