// The texts Morvik shows in message boxes.
#pragma once

namespace morvik {

inline constexpr const char* kPlacementPrompt = "配置点を指定してください。";
inline constexpr const char* kPlacementTitle = "配置点";
// Asked when an order is taken over from an earlier schedule; kNotATitle answers a pick that is
// not a title.
inline constexpr const char* kLoadOrderPrompt = "作図順を読み込む鉄筋表のタイトル文字を指示してください";
inline constexpr const char* kNotATitle = "タイトル文字ではありません";

inline constexpr const char* kNoRecords =
    "選択された図形に鉄筋データがありません。鉄筋表は作図せずに終了します。";
inline constexpr const char* kUnschedulableHeading =
    "次の鉄筋はデータに不備があるため、質量を計算できません。\n"
    "鉄筋表は作図せずに終了します。データを修正してから実行し直してください。";
inline constexpr const char* kOrderCountMismatch =
    "作図順の記号の数が合わないため、読み込めません。";
inline constexpr const char* kXlsxFailed =
    "XLSX ファイルを作成できませんでした。鉄筋表は作図せずに終了します。";
// Shown with the marks dropped from a loaded order, since each mark may appear once and must be
// detected.
inline constexpr const char* kOrderMarksSkipped =
    "次の記号は検出記号にないか重複しているため、作図順に入れませんでした。";

}  // namespace morvik
