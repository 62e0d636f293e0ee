// A transcript read back as the session script of its answers.
#include "common/user/transcript_replay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/user/scripted_user.h"

namespace cad {
namespace {

// A prompt turns into a comment, while dialog listings, hidden notices and notes are dropped.
// Action lines lose their "action: " prefix, and points lose their parentheses and spaces. Message
// boxes become the word for the chosen button and keep their text only where shown here: the last
// box becomes a bare "cancel". An exponent such as 5.6e+20 carries through unchanged.
TEST(TranscriptReplay, EveryAnswerBecomesTheScriptLineThatGivesItAgain) {
  const std::string transcript =
      "prompt: 引出線記入位置の仮想線を選択して下さい\n"
      "touch #7\n"
      "touch (12.5, -3)\n"
      "point (1290, 455.25)\n"
      "dialog Form1 \"鉄筋表\" shown\n"
      "  Command1: command button \"実行\"\n"
      "action: click Form1.Command1\n"
      "action: type Form3.Combo4 \"24\"\n"
      "selection: #1 #5\n"
      "selection: window (100, 50) (-1140, 5.6e+20)\n"
      "selection: empty\n"
      "selection: cancelled\n"
      "message box [配置点] 配置点を指定してください。\\n(左クリック) (OK, system-modal) -> OK\n"
      "message box [鉄筋] 仮想線を削除しますか？ (Yes/No, system-modal) -> No\n"
      "message box [t] a \\ b (OK/Cancel) -> Cancel\n"
      "note: point mark at (1, 2)\n"
      "dialog Form1 hidden\n";
  EXPECT_EQ(
      "# prompt: 引出線記入位置の仮想線を選択して下さい\n"
      "touch #7\n"
      "touch 12.5,-3\n"
      "point 1290,455.25\n"
      "click Form1.Command1\n"
      "type Form3.Combo4 \"24\"\n"
      "select #1 #5\n"
      "select window 100,50 -1140,5.6e+20\n"
      "select none\n"
      "select cancel\n"
      "ok \"配置点を指定してください。\\n(左クリック)\"\n"
      "no \"仮想線を削除しますか？\"\n"
      "cancel\n",
      scriptFromTranscript(transcript, "t.txt"));
}

TEST(TranscriptReplay, AScriptedSessionsTranscriptPlaysTheSameAnswers) {
  std::istringstream script(
      "touch 700,420\npoint -1.5,2e-3\nselect window 0,0 10,10\nyes \"続けますか\"\n");
  std::ostringstream console;
  // Both runs call the same methods in the same order, so the replayed script must supply its
  // answers in the order the calls consume them.
  const auto play = [&](std::istream& answers, Transcript& transcript) {
    ScriptedUser user(answers, "s.txt", false, console, &transcript);
    user.touch();
    user.point();
    user.selection();
    user.messageBox("続けますか", kYesNo, "t");
  };
  Transcript transcript;
  play(script, transcript);
  std::istringstream replay(scriptFromTranscript(transcript.text(), "t.txt"));
  Transcript again;
  play(replay, again);
  // The transcripts must match exactly, so every answer, including the quoted text of the yes,
  // survives the trip through the script.
  EXPECT_EQ(transcript.text(), again.text());
}

TEST(TranscriptReplay, AnAnswerLineThatCannotBeReadNamesItsLine) {
  const std::pair<const char*, const char*> kCases[] = {
      {"prompt: a\npoint (1 2)\n", "t.txt:2: a point (x, y) was expected"},
      {"message box [t] x (OK) -> Maybe\n", "t.txt:1: no button \"Maybe\""},
      {"action: click \"unclosed\n", "t.txt:1: a quoted text is not closed"},
  };
  for (const auto& [transcript, why] : kCases) {
    try {
      scriptFromTranscript(transcript, "t.txt");
      ADD_FAILURE() << transcript;
    } catch (const TranscriptReplayError& e) {
      EXPECT_STREQ(why, e.what());
    }
  }
}

}  // namespace
}  // namespace cad
