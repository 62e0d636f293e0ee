// The names of the controls of the dialog "クロソイド", by their role.
#pragma once

namespace quellin {

// Frame "クロソイド要素".
inline constexpr const char* kEggModeCheck = "Check1";       // "卵形クロソイドを作図"
inline constexpr const char* kParameterLabel = "Label1";     // "パラメータ(m)"
inline constexpr const char* kParameterBox = "Text1";        // A
inline constexpr const char* kStartRadiusLabel = "Label2";   // "KA" / "KAE"
inline constexpr const char* kStartRadiusBox = "Text2";      // R1, "∞" outside egg mode
inline constexpr const char* kEndRadiusLabel = "Label4";     // "KE" / "KEE"
inline constexpr const char* kEndRadiusBox = "Text3";        // R
inline constexpr const char* kBendList = "Combo1";           // "右曲り", "左曲り"
inline constexpr const char* kLengthDisplay = "Label6";      // the clothoid length

// Frame "幅員線/接円". Each width line has its two widths with labels and units.
struct WidthLineControls {
  const char* check;
  const char* startLabel;
  const char* startBox;
  const char* startUnit;
  const char* endLabel;
  const char* endBox;
  const char* endUnit;
};
inline constexpr WidthLineControls kOuterWidthLine{"Check2", "Label7",  "Text4", "Label8",
                                                  "Label9", "Text5",   "Label10"};
inline constexpr WidthLineControls kInnerWidthLine{"Check3",  "Label11", "Text6", "Label12",
                                                  "Label13", "Text7",   "Label14"};
inline constexpr const char* kJoiningLinesCheck = "Check4";  // "CLと幅員線の間に線を引く"
inline constexpr const char* kTangentArcsCheck = "Check5";   // "接円弧を作図する"
inline constexpr const char* kArcCentreLinesCheck = "Check6";  // "接円弧の中心と端点を結ぶ"

// Frame "作図方法".
inline constexpr const char* kStepLabel = "Label15";  // "座標計算間隔(m)"
inline constexpr const char* kStepBox = "Text8";
inline constexpr const char* kBaseLabel = "Label16";  // "座標計算基準(m)"
inline constexpr const char* kBaseBox = "Text9";
inline constexpr const char* kMethodList = "Combo2";  // "スプライン", "連続直線"
inline constexpr const char* kMarksCheck = "Check7";  // "座標計算点に記号を記入"
inline constexpr const char* kMarkList = "Combo3";    // "●", "＋", "×"

// Frame "グループ化".
inline constexpr const char* kGroupCheck = "Check8";  // "グループ化する"

inline constexpr const char* kAboutButton = "Command1";
inline constexpr const char* kEndButton = "Command2";
inline constexpr const char* kOkButton = "Command3";

// Captions that the enabling rules and the drawing read.
inline constexpr const char* kRightBend = "右曲り";
inline constexpr const char* kLeftBend = "左曲り";
inline constexpr const char* kSplineMethod = "スプライン";
inline constexpr const char* kChainedLinesMethod = "連続直線";
inline constexpr const char* kInfinity = "∞";

}  // namespace quellin
