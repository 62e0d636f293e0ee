/*
 * Exercises ScriptedUser, which answers the host's touch, point and selection picks, message boxes
 * and dialog actions from lines of text. Each test builds one over an istringstream, a source name
 * used in messages, an interactive flag, a console stream and optionally a Transcript. With the
 * flag false, a line that does not fit the awaited answer throws ScriptMismatch naming file and
 * line. With it true, the console shows what is awaited, refuses the line and reads the next one.
 * Dialogs are driven through runDialogs until their forms are hidden, and snapped point picks go
 * through a DrawingHost.
 */
#include "common/user/scripted_user.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "common/forms/event_loop.h"
#include "common/host/drawing_host.h"
#include "common/host/host_errors.h"
#include "common/user/transcript.h"

namespace cad {
namespace {

// The prompt text reappears verbatim in the expected messages: a promptLine given before a pick
// becomes part of what the user is said to be waiting for.
constexpr const char* kLeaderPrompt = "引出線記入位置の仮想線を選択して下さい";

// The message of the ScriptMismatch that `run` throws, or "no mismatch".
std::string mismatchOf(const std::function<void()>& run) {
  // Only ScriptMismatch is caught; any other exception propagates and fails the test. A run that
  // throws nothing yields a string that keeps the EXPECT_EQ failure readable.
  try {
    run();
  } catch (const ScriptMismatch& e) {
    return e.what();
  }
  return "no mismatch";
}

TEST(ScriptedUser, AnswersCarryTheirValuesAndScriptLines) {
  std::istringstream script(
      "# leader lines\ntouch #12\n\npoint 100,200.5\nselect window 0,0 5,3\nno\n");
  std::ostringstream console;
  // Not interactive: answers are taken silently, which leaves the console empty.
  ScriptedUser user(script, "s.txt", false, console);

  TouchAnswer touch = user.touch();
  PointAnswer point = user.point();
  SelectionAnswer selection = user.selection();
  // The styles are summed into one value, and the script's "no" answers with kAnswerNo.
  int answer = user.messageBox("中止しますか", kYesNo + kSystemModal, "");

  EXPECT_EQ(std::optional<Handle>(12), touch.handle);
  EXPECT_EQ("s.txt:2", touch.source.where);
  EXPECT_EQ((Point{100, 200.5}), point.point);
  EXPECT_EQ("s.txt:4", point.source.where);
  EXPECT_EQ(SelectionAnswer::Kind::Window, selection.kind);
  // The window runs from 0,0 to 5,3, and the second corner is the one given last.
  EXPECT_EQ((Point{5, 3}), selection.corner2);
  EXPECT_EQ("s.txt:5", selection.source.where);
  EXPECT_EQ(kAnswerNo, answer);
  EXPECT_EQ("", console.str());
}

TEST(ScriptedUser, ScriptThatDoesNotFitStopsWithFileAndLine) {
  struct Case {
    const char* script;
    std::function<void(ScriptedUser&)> run;
    const char* expected;
  };
  // Each mismatch names the file and the line at fault. When the script runs out, the line is the
  // one after the last: 1 for an empty script, 3 for a two-line one.
  const Case cases[] = {
      {"point 100,200\n",
       [](ScriptedUser& u) {
         u.promptLine(kLeaderPrompt);
         u.touch();
       },
       "s.txt:1: waiting for a touch pick (prompt: 引出線記入位置の仮想線を選択して下さい), "
       "the script has \"point 100,200\""},
      {"# c\n\n  touch #3  \n", [](ScriptedUser& u) { u.selection(); },
       "s.txt:3: waiting for a selection, the script has \"touch #3\""},
      {"", [](ScriptedUser& u) { u.point(); },
       "s.txt:1: the script ended while waiting for a point pick"},
      {"touch #1\n# end\n",
       [](ScriptedUser& u) {
         u.touch();
         u.point();
       },
       "s.txt:3: the script ended while waiting for a point pick"},
      {"yes\n",
       [](ScriptedUser& u) {
         // The program title appears in brackets when the message box gets an empty title. A given
         // title, as in the next two cases, shows instead.
         u.setProgramTitle("Torvane");
         u.messageBox("配置点を指定してください。", kOkCancel + kSystemModal, "");
       },
       "s.txt:1: waiting for an answer to the message box [Torvane] 配置点を指定してください。 "
       "(OK/Cancel), the script has \"yes\": the message box has the buttons OK/Cancel"},
      {"ok\n", [](ScriptedUser& u) { u.messageBox("この図形でよいですか？", kYesNo, "鉄筋"); },
       "s.txt:1: waiting for an answer to the message box [鉄筋] この図形でよいですか？ (Yes/No), "
       "the script has \"ok\": the message box has the buttons Yes/No"},
      {"yes \"続けますか\"\n", [](ScriptedUser& u) { u.messageBox("中止しますか", kYesNo, "t"); },
       "s.txt:1: waiting for an answer to the message box [t] 中止しますか (Yes/No), the script "
       "has "
       "\"yes \"続けますか\"\": the message box says \"中止しますか\", not \"続けますか\""},
      {"touch #1\n\ntouch 1;2\n",
       [](ScriptedUser& u) {
         u.touch();
         u.touch();
       },
       "s.txt:3: cannot read \"touch 1;2\": expected a point x,y, not 1;2"},
  };
  for (const Case& c : cases) {
    std::istringstream script(c.script);
    std::ostringstream console;
    ScriptedUser user(script, "s.txt", false, console);
    EXPECT_EQ(c.expected, mismatchOf([&] { c.run(user); })) << c.script;
  }
}

// A line of a megabyte is quoted as an excerpt, whether it cannot be read or does not fit.
TEST(ScriptedUser, LongLinesAreQuotedShort) {
  const std::string word(1 << 20, '7');
  const std::string cut = "…";
  // Quotes are cut to 60 characters plus an ellipsis: "point 1," is 8 characters plus 52 sevens,
  // "1," is 2 plus 58, and "ok \"" is 4 plus 56.
  const struct {
    std::string script;
    std::string expected;
  } cases[] = {
      {"point 1," + word + "x\n", "s.txt:1: cannot read \"point 1," + std::string(52, '7') + cut +
                                      "\": expected a point x,y, not 1," + std::string(58, '7') +
                                      cut},
      {"ok \"" + word + "\"\n", "s.txt:1: waiting for a point pick, the script has \"ok \"" +
                                      std::string(56, '7') + cut + "\""},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::ostringstream console;
    ScriptedUser user(script, "s.txt", false, console);
    // Both scripts wait for a point. The first line cannot be parsed, while the second parses as
    // an ok answer that does not fit the pick.
    EXPECT_EQ(c.expected, mismatchOf([&] { user.point(); }));
  }
}

TEST(ScriptedUser, MessageBoxTextCheckPassesOnEqualText) {
  // A quoted text after ok must equal the message box's text; here it does, so the answer is
  // accepted.
  std::istringstream script("ok \"CADがインストールされていません。終了します。\"\n");
  std::ostringstream console;
  ScriptedUser user(script, "s.txt", false, console);
  EXPECT_EQ(kAnswerOk,
            user.messageBox("CADがインストールされていません。終了します。", kOkOnly, ""));
}

// A data dialog whose OK button hides it.
struct DataDialog {
  Form form{"Form1", "鉄筋情報"};
  // setTextQuietly fills the box before showing. The transcript lists its "0" in the shown dialog,
  // and the first change it reports is the typed "1 500".
  DataDialog() {
    form.add(ControlKind::TextBox, "Text1").setTextQuietly("0");
    // The handler captures this, so a DataDialog must stay where it was built for as long as its
    // form can be clicked.
    form.add(ControlKind::CommandButton, "Command1", "OK").onClick = [this] { form.hide(); };
  }
};

TEST(ScriptedUser, DrivesDialogsThroughTheEventLoop) {
  std::istringstream script("type Text1 \"1 500\"\nclick OK\n");
  std::ostringstream console;
  Transcript transcript;
  ScriptedUser user(script, "s.txt", false, console, &transcript);
  DataDialog dialog;
  dialog.form.setListener(&user);
  dialog.form.show();

  // runDialogs returns once the OK click hides the form, after reading both script lines.
  runDialogs(user, {&dialog.form});

  EXPECT_EQ("1 500", dialog.form("Text1").text());
  // The transcript records the dialog in full when shown, each action, the lines that changed
  // before the next wait, and finally the hiding.
  EXPECT_EQ(
      (std::vector<std::string>{"dialog Form1 \"鉄筋情報\" shown", "  Text1: text box text \"0\"",
                                "  Command1: command button \"OK\"", "action: type Text1 \"1 500\"",
                                // What changed since the last wait is listed before the next one.
                                "dialog Form1 \"鉄筋情報\" changed", "  Text1: text box text \"1 500\"",
                                "action: click OK", "dialog Form1 hidden"}),
      transcript.lines());
}

// A handler that hides one button and shows another: both are listed as changed.
TEST(ScriptedUser, ControlsHiddenOrShownBetweenWaitsAreListed) {
  std::istringstream script("click Command1\nclick Command3\n");
  std::ostringstream console;
  Transcript transcript;
  ScriptedUser user(script, "s.txt", false, console, &transcript);
  Form form{"Form3", "作図順指定"};
  // Command3 starts hidden, so it is left out of the shown listing and is reported "(shown)" among
  // the changes once this handler runs.
  form.add(ControlKind::CommandButton, "Command1", "S1").onClick = [&] {
    form("Command1").visible = false;
    form("Command3").visible = true;
  };
  form.add(ControlKind::CommandButton, "Command2", "S2");
  form.add(ControlKind::CommandButton, "Command3", "完了").visible = false;
  // Clicking Command3 hides the form, which ends runDialogs.
  form("Command3").onClick = [&] { form.hide(); };
  form.setListener(&user);
  form.show();

  runDialogs(user, {&form});

  EXPECT_EQ((std::vector<std::string>{"dialog Form3 \"作図順指定\" shown",
                                      "  Command1: command button \"S1\"",
                                      "  Command2: command button \"S2\"", "action: click Command1",
                                      "dialog Form3 \"作図順指定\" changed", "  Command1: hidden",
                                      "  Command3: command button \"完了\" (shown)",
                                      "action: click Command3", "dialog Form3 hidden"}),
            transcript.lines());
}

TEST(ScriptedUser, DialogActionThatCannotBeDoneStopsTheScript) {
  std::istringstream script("click Command9\n");
  std::ostringstream console;
  // No listener or transcript is set here. An action naming no shown control still throws, and the
  // message lists the dialogs shown.
  ScriptedUser user(script, "s.txt", false, console);
  DataDialog dialog;
  dialog.form.show();
  EXPECT_EQ(
      "s.txt:1: waiting for a dialog action (dialogs shown: Form1 \"鉄筋情報\"), the script "
      "has \"click Command9\": nothing named or captioned \"Command9\" is shown",
      mismatchOf([&] { runDialogs(user, {&dialog.form}); }));
}

TEST(ScriptedUser, InteractiveUserIsToldAndAskedAgain) {
  std::istringstream input("point 1,2\nbogus\n\ntouch #4\n");
  std::ostringstream console;
  ScriptedUser user(input, "<stdin>", true, console);
  user.promptLine(kLeaderPrompt);

  TouchAnswer touch = user.touch();

  EXPECT_EQ(std::optional<Handle>(4), touch.handle);
  EXPECT_EQ("<stdin>:4", touch.source.where);
  const std::string waiting = "a touch pick (prompt: 引出線記入位置の仮想線を選択して下さい)";
  // Every refusal is followed by the hint again, and the blank line shows as a bare "> " prompt
  // before the accepted one.
  EXPECT_EQ(
      "waiting for " + waiting +
          "\n  answer with: touch #HANDLE | touch X,Y\n"
          "> not accepted: that does not answer " +
          waiting +
          "\n  answer with: touch #HANDLE | touch X,Y\n"
          "> not accepted: unknown action bogus; actions are touch, point, select, ok, "
          "cancel, yes, no, click, type, tick, untick, choose, pick, scroll, shiftclick, close, "
          "key\n"
          "  answer with: touch #HANDLE | touch X,Y\n"
          "> > ",
      console.str());
  // Running out of input still throws, even when interactive, and the message gives the source
  // without a line number.
  EXPECT_EQ("<stdin>: input ended while waiting for a point pick (prompt: " +
                std::string(kLeaderPrompt) + ")",
            mismatchOf([&] { user.point(); }));
}

TEST(ScriptedUser, InteractiveUserSeesTheDialogsAndWhyAnActionIsRefused) {
  std::istringstream input("click 終了\nclick OK\n");
  std::ostringstream console;
  ScriptedUser user(input, "<stdin>", true, console);
  DataDialog dialog;
  // Command2 can be named by its caption 終了. Being disabled, its click is refused, and the next
  // line clicks OK instead.
  dialog.form.add(ControlKind::CommandButton, "Command2", "終了").enabled = false;
  dialog.form.setListener(&user);
  dialog.form.show();

  runDialogs(user, {&dialog.form});

  EXPECT_EQ(
      "dialog Form1 \"鉄筋情報\"\n"
      "  Text1: text box text \"0\"\n"
      "  Command1: command button \"OK\"\n"
      "  Command2: command button \"終了\" disabled\n"
      "  the Return key presses Command1: command button \"OK\"\n"
      "waiting for a dialog action (dialogs shown: Form1 \"鉄筋情報\")\n"
      "  answer with: click T | shiftclick T | type T \"text\" | tick T | untick T | choose T | "
      "pick T \"item\" | scroll T NUMBER | close DIALOG | key DIALOG escape|return\n"
      "  (T: a name such as Text1, Command1(2), Form3.Command1(2), or a \"caption\"; a box also by its label's caption)\n"
      "> not accepted: Command2 \"終了\" is disabled\n"
      "  answer with: click T | shiftclick T | type T \"text\" | tick T | untick T | choose T | "
      "pick T \"item\" | scroll T NUMBER | close DIALOG | key DIALOG escape|return\n"
      "  (T: a name such as Text1, Command1(2), Form3.Command1(2), or a \"caption\"; a box also by its label's caption)\n"
      "> ",
      console.str());
  EXPECT_FALSE(dialog.form.visible());
}

// A dialog is shown whole once; after each action only its lines that changed; a box is
// named by its label's caption, and y answers yes.
TEST(ScriptedUser, TheTerminalReprintsADialogOnlyWhereItChanged) {
  // ＥＬ is Label2's caption and addresses the text box after it. "y" answers the message box raised
  // inside the first click, and the second click hides the form.
  std::istringstream input("type ＥＬ \"108\"\nclick 次へ\ny\nclick 次へ\n");
  std::ostringstream console;
  ScriptedUser user(input, "<stdin>", true, console);
  Form form("Form1", "標高設定");
  form.add(ControlKind::Label, "Label1", "1/2");
  form.add(ControlKind::Label, "Label2", "ＥＬ");
  form.add(ControlKind::TextBox, "Text1").setTextQuietly("106");
  int answer = 0;
  form.add(ControlKind::CommandButton, "Command1", "次へ").onClick = [&] {
    // The first click sets Label1 to 2/2, so the second click takes this branch and ends the
    // dialog.
    if (form("Label1").caption == "2/2") {
      form.hide();
      return;
    }
    // A message box opened from a click handler is awaited between dialog waits, and its hint
    // offers y and n as short forms.
    answer = user.messageBox("次の等高線へ進みますか？", kYesNo, "");
    form("Label1").caption = "2/2";
  };
  form.setListener(&user);
  form.show();

  runDialogs(user, {&form});

  EXPECT_EQ(kAnswerYes, answer);
  const std::string hint =
      "  answer with: click T | shiftclick T | type T \"text\" | tick T | untick T | choose T | "
      "pick T \"item\" | scroll T NUMBER | close DIALOG | key DIALOG escape|return\n"
      "  (T: a name such as Text1, Command1(2), Form3.Command1(2), or a \"caption\"; a box also by its label's caption)\n";
  const std::string waiting = "waiting for a dialog action (dialogs shown: Form1 \"標高設定\")\n";
  // After the first full listing, only changed lines are printed, each time followed by the wait
  // and the hint again.
  EXPECT_EQ("dialog Form1 \"標高設定\"\n"
            "  Label1: label \"1/2\"\n"
            "  Label2: label \"ＥＬ\"\n"
            "  Text1: text box text \"106\"\n"
            "  Command1: command button \"次へ\"\n"
            "  the Return key presses Command1: command button \"次へ\"\n" +
                waiting + hint +
                "> dialog Form1 \"標高設定\" changed:\n"
                "  Text1: text box text \"108\"\n" +
                waiting + hint +
                "> waiting for an answer to the message box [] 次の等高線へ進みますか？ (Yes/No)\n"
                "  answer with: yes (y) | no (n)\n"
                "> dialog Form1 \"標高設定\" changed:\n"
                "  Label1: label \"2/2\"\n" +
                waiting + hint + "> ",
            console.str());
}

TEST(ScriptedUser, TheTerminalNamesTheEscapeButtonAndTheKeyPressesIt) {
  std::istringstream input("key Form1 escape\n");
  std::ostringstream console;
  Transcript transcript;
  ScriptedUser user(input, "<stdin>", true, console, &transcript);
  Form form("Form1", "クロソイド");
  bool ended = false;
  form.add(ControlKind::CommandButton, "Command2", "終了").onClick = [&] {
    ended = true;
    form.hide();
  };
  // Naming the cancel button makes the Escape key press it, and the listing says so.
  form.cancelButton = "Command2";
  form.setListener(&user);
  form.show();

  runDialogs(user, {&form});

  EXPECT_TRUE(ended);
  EXPECT_NE(std::string::npos,
            console.str().find("  Command2: command button \"終了\"\n"
                               "  the Escape key presses Command2: command button \"終了\"\n"))
      << console.str();
  // The key action is recorded in the transcript like any click.
  EXPECT_NE(std::string::npos, transcript.text().find("action: key Form1 escape\n"))
      << transcript.text();
}

TEST(ScriptedUser, NamesTheFirstActionLeftUnread) {
  std::istringstream script("touch #1\n# done\n\nyes\nno\n");
  std::ostringstream console;
  ScriptedUser user(script, "s.txt", false, console);
  user.touch();
  EXPECT_EQ(std::optional<std::string>("s.txt:4: yes"), user.firstUnreadAction());
}

TEST(ScriptedUser, UnusedButtonStylesAreAMisuse) {
  std::istringstream script("ok\n");
  std::ostringstream console;
  ScriptedUser user(script, "s.txt", false, console);
  // The style 2 throws HostMisuse, not ScriptMismatch, so it is checked with EXPECT_THROW rather
  // than mismatchOf.
  EXPECT_THROW(user.messageBox("text", 2, "t"), HostMisuse);
}

// A line along x and one up at x = 70, for snapped point picks.
Drawing snapDrawing() {
  // The two lines cross at (70, 0). The first has its ends at (0, 0) and (100, 0) and its middle
  // at (50, 0).
  Drawing drawing;
  drawing.add(Entity{0, 0, {}, Line{{0, 0}, {100, 0}}});
  drawing.add(Entity{0, 0, {}, Line{{70, -20}, {70, 80}}});
  return drawing;
}

Point pickPoint(DrawingHost& host) {
  double x = 0, y = 0;
  // Each call clears the cursor point and then asks the host for one, and the scripted user
  // supplies the answer.
  host.clearcursorpoint();
  host.getcursorpoint(x, y, false);
  return {x, y};
}

TEST(ScriptedUser, ASnappedPointIsAnsweredAndRecordedWhereItSnapped) {
  // "end" near (1, 1) snaps to (0, 0) and "mid" near (49, 2) to (50, 0). "per" near (71, 1) drops
  // from the previous pick, (50, 0), onto x = 70 and lands at (70, 0).
  std::istringstream script("point 1,1 snap end\npoint 49,2 snap mid\npoint 71,1 snap per\n");
  std::ostringstream console;
  Transcript transcript;
  Drawing drawing = snapDrawing();
  ScriptedUser user(script, "s.txt", false, console, &transcript);
  DrawingHost host(drawing, user);
  EXPECT_EQ((Point{0, 0}), pickPoint(host));
  EXPECT_EQ((Point{50, 0}), pickPoint(host));
  EXPECT_EQ((Point{70, 0}), pickPoint(host));  // the foot from (50, 0), picked before
  const std::string text = transcript.text();
  // The transcript holds the snapped points, not the ones typed.
  EXPECT_NE(std::string::npos, text.find("point (0, 0)\npoint (50, 0)\npoint (70, 0)\n")) << text;
}

TEST(ScriptedUser, ASnapThatFindsNothingStopsTheScriptWithFileAndLine) {
  struct Case {
    const char* script;
    const char* expected;
  };
  // An unknown snap kind is a reading error. A snap that finds nothing, or a per with no earlier
  // pick, is a mismatch of the awaited point.
  const Case cases[] = {
      {"point 200,200 snap end\n",
       "s.txt:1: waiting for a point pick, the script has \"point 200,200 snap end\": no end point "
       "within 3 of (200, 200)"},
      {"# a\npoint 1,1 snap corner\n",
       "s.txt:2: cannot read \"point 1,1 snap corner\": snap takes end|mid|int|cen|near|per, not "
       "corner"},
      {"point 71,1 snap per\n",
       "s.txt:1: waiting for a point pick, the script has \"point 71,1 snap per\": a perpendicular "
       "snap drops from the point picked before it, and no point has been picked yet"},
  };
  for (const Case& c : cases) {
    std::istringstream script(c.script);
    std::ostringstream console;
    // A fresh drawing, user and host per case, so the per case really has no point picked before
    // it.
    Drawing drawing = snapDrawing();
    ScriptedUser user(script, "s.txt", false, console);
    DrawingHost host(drawing, user);
    EXPECT_EQ(c.expected, mismatchOf([&] { pickPoint(host); }));
  }
}

TEST(ScriptedUser, TheTerminalAsksAgainWhenASnapFindsNothing) {
  // The first two lines are refused as in the scripted cases, and the third snaps to (0, 0).
  std::istringstream typed("point 200,200 snap end\npoint 1,1 snap corner\npoint 1,1 snap end\n");
  std::ostringstream console;
  Drawing drawing = snapDrawing();
  ScriptedUser user(typed, "terminal", true, console);
  DrawingHost host(drawing, user);
  EXPECT_EQ((Point{0, 0}), pickPoint(host));
  const std::string shown = console.str();
  EXPECT_NE(std::string::npos, shown.find("answer with: point X,Y | point X,Y snap end|mid|int|cen|near|per"))
      << shown;
  EXPECT_NE(std::string::npos, shown.find("not accepted: no end point within 3 of (200, 200)")) << shown;
  EXPECT_NE(std::string::npos, shown.find("not accepted: snap takes end|mid|int|cen|near|per, not corner"))
      << shown;
  EXPECT_NE(std::string::npos, shown.find("snapped to the end snap at (0, 0)")) << shown;
}

}  // namespace
}  // namespace cad
