// The texts Quellin shows in message boxes.
#pragma once

namespace quellin {

inline constexpr const char* kZeroParameter = "A または R が 0 です。";
// Asked after the inputs pass their checks; a Cancel answer places the piece at (0, 0) instead of
// at a picked point.
inline constexpr const char* kOriginPrompt = "配置点(KA)を指定してください。";
inline constexpr const char* kOriginTitle = "配置点";

// Refusals of input that cannot be drawn; the dialog comes back with its values.
inline constexpr const char* kNotANumberHead = "「";
// A box without a number is named between head and tail by the caption read from its label, with
// the width line side put in front for widths.
inline constexpr const char* kNotANumberTail = "」に数値を入力してください。";
inline constexpr const char* kNegativeParameter =
    "パラメータと接円の半径には 0 より大きい値を入力してください。";
inline constexpr const char* kEggRadiiReversed =
    "KEE の半径が KAE の半径より大きいため、卵形クロソイドを作図できません。"
    "KEE には KAE 以下の半径を入力してください。";
inline constexpr const char* kStepNotPositive =
    "座標計算間隔(m) には 0 より大きい値を入力してください。";
inline constexpr const char* kBaseNegative = "座標計算基準(m) には 0 以上の値を入力してください。";
inline constexpr const char* kWidthNegative = "幅員には 0 以上の値を入力してください。";
inline constexpr const char* kEggWidthWithoutLength =
    "KAE と KEE の半径が等しくクロソイド長が 0 のため、幅員線を作図できません。";
inline constexpr const char* kInnerWidthTooLarge =
    "内側の幅員が接円の半径以上のため、内側の接円弧を作図できません。";
inline constexpr const char* kTooManyPoints =
    "座標計算点が多すぎます（最大 32767 点）。座標計算間隔を大きくしてください。";
inline constexpr const char* kTurnsTooFar =
    "クロソイドの接線角が 90 度を超えるため、座標を計算できません。"
    "パラメータを小さくするか、接円の半径を大きくしてください。";
// Also used when a sampled piece's width lines or tangent arcs fall outside the drawing's bounds.
inline constexpr const char* kNotComputable =
    "座標を計算できない値です。パラメータと半径を見直してください。";

}  // namespace quellin
