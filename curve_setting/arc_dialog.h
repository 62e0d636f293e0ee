// The circular-arc dialog "円弧要素指定": radius, IP number and the three drawing
// choices; its OK checks the values and sets out the simple curve.
#pragma once

#include "curve_setting/torvane_run.h"

namespace torvane {

inline constexpr const char* kArcRadiusBox = "Text1";
inline constexpr const char* kArcIpNumberBox = "Text2";
inline constexpr const char* kArcElementsCheck = "Check1";  // 曲線要素も作図
inline constexpr const char* kArcCutCheck = "Check2";       // IP線の切断
inline constexpr const char* kArcIpMarkCheck = "Check3";    // IP点の作図

void BuildArcDialog(TorvaneRun& run);

}  // namespace torvane
