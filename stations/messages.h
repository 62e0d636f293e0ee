// The texts 測点 shows in the prompt line and in message boxes.
#pragma once

#include <string>

namespace sokuten {

// Picking the alignment.
inline constexpr const char* kPickPromptTail = "番目の要素を指示して下さい";
inline constexpr const char* kConfirmPick = "この図形でよいですか？";
inline constexpr const char* kNotContinuous = "連続していない要素です";
inline constexpr const char* kAskNextPick = "次の図形を選択しますか？";
inline constexpr const char* kNotAnElement =
    "直線、円弧、クロソイドのいずれでもないため、線形の要素にできません";
inline constexpr const char* kBadClothoid =
    "クロソイドのA、R、Lの値または折れ線が正しくないため、線形の要素にできません";
inline constexpr const char* kZeroLength = "長さが0の要素は線形の要素にできません";
inline constexpr const char* kAlreadyPicked = "すでに線形に含まれている要素です";

// The run.
inline constexpr const char* kNoElements =
    "線形の要素が指示されていないため、何も作図せずに終了します";
// RunCommand shows this when the layer paper scale is not a positive finite number, then ends the
// program.
inline constexpr const char* kBadPaperScale =
    "画層または図面の縮尺が正しくないため、何も作図せずに終了します";
// RunCommand joins the head and the tail around the station prefix.
inline constexpr const char* kPrefixNotForSimaHead = "測点文字の記入文字「";
inline constexpr const char* kPrefixNotForSimaTail =
    "」にはSIMAファイルに書けない文字（シフトJIS（CP932）にない文字、カンマ）があります。"
    "直して下さい";
// Shown when the alignment's total length divided by the station step exceeds kMostStations.
inline constexpr const char* kTooManyStations =
    "測点の数が100万を超えるため作図できません。間隔を大きくして下さい";

}  // namespace sokuten
