// The curve type dialog "Torvane": a simple circular curve or a symmetric basic
// clothoid curve, and "次へ" to the dialog of the chosen type.
#pragma once

#include "curve_setting/torvane_run.h"

namespace torvane {

inline constexpr const char* kSimpleCurveOption = "単円弧";
inline constexpr const char* kClothoidCurveOption = "基本形クロソイド（対称）";

void BuildCurveTypeDialog(TorvaneRun& run);

}  // namespace torvane
