// Every text Pellick shows: window and dialog captions, prompts and messages.
#pragma once

namespace pellick {

// Main window and About box.
inline constexpr const char* kProgramTitle = "加工図作成";
inline constexpr const char* kCreateButton = "データ作成";
inline constexpr const char* kCorrectButton = "データ修正";
inline constexpr const char* kCheckButton = "データチェック";
inline constexpr const char* kExitButton = "終了";
inline constexpr const char* kAboutCaption = "加工図作成について";

// Creation: measuring, dimensioning, label.
inline constexpr const char* kGroupInSelection = "選択要素にグループが含まれています。";
inline constexpr const char* kTooLongToMeasure =
    "長さが 2147483647 以上の図形は鉄筋長に数えられないため、選択から外しました。";
inline constexpr const char* kAskDimension = "この寸法線でよいですか？";
inline constexpr const char* kDrawingTitle = "加工図";
inline constexpr const char* kAskPlacement = "配置点(左下)を指定してください。";
inline constexpr const char* kPlacementTitle = "配置点";
inline constexpr const char* kAskLabelPosition = "この位置でよいですか？";
inline constexpr const char* kAverageSuffix = " (平均長)";

// Bar data dialog.
inline constexpr const char* kBarDataCaption = "鉄筋情報";

// Data check.
inline constexpr const char* kCheckModeCaption = "チェック方法";
inline constexpr const char* kRangeOption = "範囲指定してチェックする";
inline constexpr const char* kAllOption = "全要素をチェックする";
inline constexpr const char* kStartCheckButton = "チェック開始";
inline constexpr const char* kScanning = "スキャン中..";
inline constexpr const char* kAskCheckRange = "チェック範囲を指示して下さい";
inline constexpr const char* kCheckCaption = "データチェック";
inline constexpr const char* kNextButton = "次へ";
inline constexpr const char* kDiscardButton = "加工図属性を破棄";
inline constexpr const char* kAverageMark = "(平均長)";
inline constexpr const char* kListShown = "initialized";

// Where the user's action leaves nothing to work on, or a value cannot be stored.
inline constexpr const char* kNothingSelected =
    "鉄筋の図形が選択されていません。データ作成を中止します。";
inline constexpr const char* kNoBarGroupPicked =
    "加工図データを持つグループが選択されていません。データ修正を中止します。";
inline constexpr const char* kNoBarFound = "チェックする加工図データが見つかりませんでした。";
// After a new bar numbered 32767: the next one cannot take the following number.
inline constexpr const char* kBarNumberAtEnd =
    "鉄筋番号は 32767 までのため、次の番号に進めません。次の鉄筋の番号は入力し直してください。";
// Completed as "「鉄筋長」" + kOutOfRange.
inline constexpr const char* kOutOfRange =
    "の値が範囲外です。-32768 から 32767 までの数値を入力してください。";

}  // namespace pellick
