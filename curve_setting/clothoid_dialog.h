// The clothoid dialog "クロソイド要素指定": A and R with the live check that the curve
// fits the corner, IP number, the drawing choices and the two pairs of width boxes;
// its OK checks the values and sets out the clothoid curve.
#pragma once

#include "curve_setting/torvane_run.h"

namespace torvane {

inline constexpr const char* kParameterField = "Text1";
inline constexpr const char* kClothoidRadiusField = "Text2";
inline constexpr const char* kFeasibilityLabel = "Label3";
inline constexpr const char* kClothoidElementsCheck = "Check1";  // 曲線要素も作図
inline constexpr const char* kClothoidIpNumberField = "Text3";
inline constexpr const char* kClothoidCutCheck = "Check2";    // IP線の切断
inline constexpr const char* kClothoidIpMarkCheck = "Check3";  // IP点の記入
inline constexpr const char* kOuterWidthCheck = "Check4";      // 外側幅員線
inline constexpr const char* kOuterKaField = "Text4";
inline constexpr const char* kOuterKeField = "Text5";
inline constexpr const char* kInnerWidthCheck = "Check5";  // 内側幅員線
inline constexpr const char* kInnerKaField = "Text6";
inline constexpr const char* kInnerKeField = "Text7";
inline constexpr const char* kClothoidOk = "Command1";

void BuildClothoidDialog(TorvaneRun& run);

// The live check on A and R: with two numbers above 0 in the boxes, shows
// "曲線が成立しないのでAかRを変えて下さい" and disables OK when the curve does not fit,
// else clears the message and enables OK; otherwise leaves both as they are.
void CheckFeasibility(TorvaneRun& run);

}  // namespace torvane
