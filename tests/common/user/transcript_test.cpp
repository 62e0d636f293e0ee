/*
 * Tests the Transcript that a ScriptedUser writes while it answers from a script. The transcript
 * records each prompt, touch, selection, point, message box and note as one line, in call order. A
 * shown dialog is listed with its visible controls and their state, followed by its hidden notice
 * and dialog actions. The recorded text is compared line for line, and writeTo must produce the
 * same text as text().
 */
#include "common/user/transcript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/user/scripted_user.h"

namespace cad {
namespace {

TEST(Transcript, RecordsASessionInOrderWithItsJapaneseTexts) {
  std::istringstream script(
      "touch #7\nyes \"この図形でよいですか？\"\nselect #1 #5\nselect none\nselect cancel\n"
      "ok\npoint 12.5,-3\n");
  std::ostringstream console;
  Transcript transcript;
  ScriptedUser user(script, "s.txt", false, console, &transcript);
  // The box below with an empty title is recorded under this program title, while the later box
  // keeps its own title.
  user.setProgramTitle("鉄筋");

  user.promptLine("引出線記入位置の仮想線を選択して下さい");
  user.touch();
  user.messageBox("この図形でよいですか？", kYesNo + kSystemModal, "");
  user.promptLine("鉄筋を選択して下さい");
  user.selection();
  user.selection();
  user.selection();
  // An empty prompt is recorded as "prompt cleared", not as an empty prompt line.
  user.promptLine("");
  // The newline in the message is written as the two characters \n, so the entry stays on one
  // line.
  user.messageBox("配置点を指定してください。\n(左クリック)", kOkOnly + kSystemModal, "配置点");
  user.point();
  user.note("point mark at (12.5, -3)");

  EXPECT_EQ(
      "prompt: 引出線記入位置の仮想線を選択して下さい\n"
      "touch #7\n"
      "message box [鉄筋] この図形でよいですか？ (Yes/No, system-modal) -> Yes\n"
      "prompt: 鉄筋を選択して下さい\n"
      "selection: #1 #5\n"
      "selection: empty\n"
      "selection: cancelled\n"
      "prompt cleared\n"
      "message box [配置点] 配置点を指定してください。\\n(左クリック) (OK, system-modal) -> OK\n"
      "point (12.5, -3)\n"
      "note: point mark at (12.5, -3)\n",
      transcript.text());
  std::ostringstream written;
  transcript.writeTo(written);
  EXPECT_EQ(transcript.text(), written.str());
}

// The second Command1, at index 1, is invisible and has no line. A control with an index prints it
// in parentheses, and a list-only combo box is described as a drop-down list.
TEST(Transcript, ListsTheVisibleControlsOfADialogWithTheirState) {
  Form form("Form3", "作図順指定");
  form.add(ControlKind::Frame, "Frame1", "検出記号");
  form.add(ControlKind::CommandButton, "Command1", "A", 0).enabled = false;
  form.add(ControlKind::CommandButton, "Command1", "", 1).visible = false;
  Control& bar = form.add(ControlKind::VScrollBar, "VScroll1");
  bar.min = 1;
  bar.max = 3;
  bar.setValueQuietly(2);
  form.add(ControlKind::CheckBox, "Check1", "平均長").setValueQuietly(1);
  form.add(ControlKind::OptionButton, "Option1", "SI単位系", 0);
  Control& list = form.add(ControlKind::ComboBox, "Combo1");
  list.items = {"右曲り", "左曲り"};
  list.listOnly = true;
  list.setTextQuietly("右曲り");
  form.add(ControlKind::Label, "Label1", "スキャン中..");
  Transcript transcript;

  transcript.dialogShown(form);
  transcript.dialogHidden(form);
  DialogAction click{DialogAction::Verb::Click, "Form3", "作図順読込", "", {}};
  // The caption contains non-ASCII characters, so it is written quoted after the form name and a
  // dot.
  transcript.dialogAction(click);

  EXPECT_EQ((std::vector<std::string>{
                "dialog Form3 \"作図順指定\" shown",
                "  Frame1: frame \"検出記号\"",
                "  Command1(0): command button \"A\" disabled",
                "  VScroll1: scroll bar at 2 of 1..3",
                "  Check1: check box \"平均長\" ticked",
                "  Option1(0): option button \"SI単位系\" not chosen",
                "  Combo1: drop-down list text \"右曲り\" items \"右曲り\" \"左曲り\"",
                "  Label1: label \"スキャン中..\"",
                "dialog Form3 hidden",
                "action: click Form3.\"作図順読込\"",
            }),
            transcript.lines());
}

}  // namespace
}  // namespace cad
