// The prompts and message-box texts Torvane shows.
#pragma once

namespace torvane {

// Tangent selection.
inline constexpr const char* kPromptLine1 = "要素1を指示してください";
inline constexpr const char* kPromptLine2 = "要素2を指示してください";
inline constexpr const char* kConfirmElement = "この図形でよいですか？";
inline constexpr const char* kNotALine = "直線ではありません";
inline constexpr const char* kAskStop = "中止しますか";
inline constexpr const char* kNotContinuous = "連続線ではありません";
inline constexpr const char* kIaZero = "IAが0度です";
inline constexpr const char* kIaStraightBack = "IAが180度です（接線が折り返しています）";
inline constexpr const char* kZeroLengthLine = "長さが0の直線です";
inline constexpr const char* kSameLine = "要素1と同じ直線です";

// Table position.
inline constexpr const char* kPromptTablePosition = "表記入位置を指示してください";
inline constexpr const char* kTablePositionTitle = "配置点";

// Clothoid feasibility, shown in the dialog's message label.
inline constexpr const char* kInfeasible = "曲線が成立しないのでAかRを変えて下さい";

// Values the dialogs refuse before anything is drawn; each follows the box's name in
// brackets: 「曲線半径」が数値ではありません.
inline constexpr const char* kEmptyBox = "を入力してください";
inline constexpr const char* kNotANumber = "が数値ではありません";
inline constexpr const char* kNotPositive = "には0より大きい値を入力してください";
inline constexpr const char* kNegativeWidth = "には0以上の値を入力してください";
inline constexpr const char* kLengthTooLarge = "には100000m以下の値を入力してください";
inline constexpr const char* kTooLarge = "が大きすぎます";

// Box names as the refusals call them.
inline constexpr const char* kRadiusBox = "曲線半径";
inline constexpr const char* kParameterBox = "パラメータ（Ａ）";
inline constexpr const char* kIpNumberBox = "IP番号";
inline constexpr const char* kOuterKaBox = "外側幅員線 KA";
inline constexpr const char* kOuterKeBox = "外側幅員線 KE";
inline constexpr const char* kInnerKaBox = "内側幅員線 KA";
inline constexpr const char* kInnerKeBox = "内側幅員線 KE";

inline constexpr const char* kInnerWidthTooLarge =
    "「内側幅員線 KE」が曲線半径以上のため、内側の円弧が作図できません";

// A tangent length longer than the line it would cut: "接線長" + TL or D + "が" + the
// lines + kTangentTooLongTail + what to change + kTangentTooLongAdvice.
inline constexpr const char* kTangentTooLongTail = "の長さを超えるため、IP線を切断できません。\n";
inline constexpr const char* kTangentTooLongAdvice = "を変えるか「IP線の切断」を外してください";
// A curve beyond the drawing's bounds: kBeyondDrawing + what to change + kBeyondDrawingAdvice.
inline constexpr const char* kBeyondDrawing =
    "曲線が図面の範囲（座標 ±1e12）を超えるため作図できません（IAが180度に近い接線です）。\n";
inline constexpr const char* kBeyondDrawingAdvice = "を小さくしてください";
inline constexpr const char* kLine1 = "要素1";
inline constexpr const char* kLine2 = "要素2";

}  // namespace torvane
