// The texts Dunmark shows: prompts, messages and the captions of its two dialogs.
#pragma once

namespace dunmark {

// Elevations, the highest and lowest, and the CSV's numbers are shown with this pattern.
inline constexpr const char* kElevationPattern = "###0.000";

inline constexpr const char* kPromptVirtualLine = "測定位置の仮想線を選択して下さい";
inline constexpr const char* kPromptContours = "等高線を選択してください。";
inline constexpr const char* kPromptInsertion = "記入位置を指定して下さい";

inline constexpr const char* kNoCrossings =
    "選択された等高線に仮想線と交わるものがありません。終了します。";
inline constexpr const char* kElevationOutOfRange =
    "標高は -1000000 から 1000000 までの値を入力して下さい。";
inline constexpr const char* kDatumOutOfRange =
    "ＤＬは -1000000 から 1000000 までの値を入力して下さい。";

// Elevation dialog.
inline constexpr const char* kElevationCaption = "標高設定";
inline constexpr const char* kElevationLabel = "ＥＬ";
inline constexpr const char* kMetreLabel = "ｍ";
inline constexpr const char* kMarkClCaption = "この線をＣＬにする";
inline constexpr const char* kBackCaption = "戻る";
inline constexpr const char* kNextCaption = "次へ";

// Datum dialog.
inline constexpr const char* kDatumCaption = "ＤＬ設定";
inline constexpr const char* kHighestLabel = "最高標高";
inline constexpr const char* kLowestLabel = "最低標高";
inline constexpr const char* kDatumLabel = "ＤＬ＝";
inline constexpr const char* kOkCaption = "OK";

}  // namespace dunmark
