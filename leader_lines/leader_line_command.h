// Brenlow's one command: turn a picked virtual line into a chain of arrows to every
// bar line it crosses, rooted at the end the user points at.
#pragma once

#include "common/app/session.h"
#include "common/host/connection.h"

namespace brenlow {

inline constexpr const char* kPromptVirtualLine = "引出線記入位置の仮想線を選択して下さい";
inline constexpr const char* kNotALine = "選択された要素が直線でないので終了します";
inline constexpr const char* kPromptRootEnd = "矢印根本側端点を指示して下さい";
inline constexpr const char* kPromptBars = "鉄筋要素を選択してください。";
inline constexpr const char* kAskDelete = "仮想線を削除しますか？";

inline const cad::ProgramInfo kProgram{"brenlow", "鉄筋"};

// The whole run on a connected host, from the virtual-line pick to the delete question.
void RunLeaderLineCommand(cad::HostConnection& host, cad::UserSide& user);

// The program: connect to the host, then run the command.
void BrenlowMain(cad::ProgramContext& context);

}  // namespace brenlow
