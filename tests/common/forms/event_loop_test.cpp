/*
 * Exercises the dialog layer that turns a user's DialogAction into effects on Forms:
 * checkDialogAction returns a refusal message or nothing, resolveDialogTarget then fills a
 * DialogTarget with the form and control meant, and applyDialogAction carries the action out and
 * runs the control's handlers. A target is found by name, name with index, caption, form name or
 * form caption, optionally limited to one form, and a text or combo box also by the caption of the
 * label before it. runDialogs asks a UserSide for actions, handing it the check so refusals are
 * answered on the user's side, and runs until no dialog is visible. The Dialogs fixture builds
 * three forms, two shown, with the controls the refusal messages need; Heard and QueueUser record
 * what handlers and the user side receive.
 */
#include "common/forms/event_loop.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/host/host_errors.h"
#include "common/host/user_side.h"

namespace cad {
namespace {

// An empty form leaves the search over every dialog, which is what makes a repeated name
// ambiguous.
DialogAction act(DialogAction::Verb verb, std::string target, std::string argument = {},
                 std::string form = {}) {
  DialogAction a;
  a.verb = verb;
  a.target = std::move(target);
  a.argument = std::move(argument);
  a.form = std::move(form);
  return a;
}

using V = DialogAction::Verb;

// Two visible dialogs and a hidden one, with a control of each kind.
struct Dialogs {
  Form main{"Form1", "鉄筋表"};
  Form about{"Form2", "About"};
  Form order{"Form3", "作図順指定"};
  // The list every check and apply call searches; ambiguity messages name the fits in this order.
  std::vector<Form*> all{&main, &about, &order};

  Dialogs() {
    main.add(ControlKind::Frame, "Frame1", "単位系");
    // Indexes 0 and 1 under one name make Option1 a control array, and container puts both in
    // Frame1, so disabling the frame refuses them.
    main.add(ControlKind::OptionButton, "Option1", "SI単位系", 0).container = "Frame1";
    main.add(ControlKind::OptionButton, "Option1", "従来単位系", 1).container = "Frame1";
    main.add(ControlKind::CommandButton, "Command1", "実行");
    // Disabled, like Command3(2) below is hidden, to draw those refusals; Form3 is never shown.
    main.add(ControlKind::CommandButton, "Command2", "終了").enabled = false;
    main.add(ControlKind::CommandButton, "Command4", "OK");
    main.add(ControlKind::TextBox, "Text1");
    main.add(ControlKind::CheckBox, "Check1", "平均長");
    // listOnly makes Combo1 a drop-down list that type refuses, while Combo2 stays editable.
    Control& list = main.add(ControlKind::ComboBox, "Combo1");
    list.items = {"D10", "D13"};
    list.listOnly = true;
    main.add(ControlKind::ComboBox, "Combo2").items = {"1", "2"};
    Control& bar = main.add(ControlKind::VScrollBar, "VScroll1");
    bar.min = 1;
    bar.max = 3;
    // Command3 is an array of three, so a bare Command3 is refused for lacking an index.
    main.add(ControlKind::CommandButton, "Command3", "A", 0);
    main.add(ControlKind::CommandButton, "Command3", "B", 1);
    main.add(ControlKind::CommandButton, "Command3", "C", 2).visible = false;
    // Form2 repeats the name Command1 and the caption OK, so either one without a form is
    // ambiguous.
    about.add(ControlKind::CommandButton, "Command1", "OK");
    order.add(ControlKind::CommandButton, "Command5", "作図順読込");
    main.show();
    about.show();
  }
};

// "-> Form.Control" for a target found and accepted, else the refusal.
std::string outcome(Dialogs& d, const DialogAction& a) {
  // Resolves only after the check accepts, so the target is then taken as found.
  if (auto why = checkDialogAction(d.all, a)) return *why;
  DialogTarget t;
  resolveDialogTarget(d.all, a, t);
  // A form-only target, as for Close or Key, leaves control null, so the form's name is shown.
  return "-> " + (t.control ? t.control->qualifiedName() : t.form->name());
}

TEST(DialogTarget, ResolvesByNameIndexCaptionAndFormAndExplainsRefusals) {
  struct Case {
    DialogAction action;
    std::string expected;
  };
  // Hidden is reported before not found: "C" names Command3(2) and is refused as hidden, and a
  // control on an unshown form is refused naming that form.
  const Case cases[] = {
      {act(V::Click, "実行"), "-> Form1.Command1"},
      {act(V::Click, "Command3(1)"), "-> Form1.Command3(1)"},
      {act(V::Click, "Command1", "", "Form2"), "-> Form2.Command1"},
      {act(V::Click, "OK", "", "Form2"), "-> Form2.Command1"},
      {act(V::Close, "Form1"), "-> Form1"},
      {act(V::Close, "鉄筋表"), "-> Form1"},
      {act(V::ShiftClick, "Form2"), "-> Form2"},
      {act(V::Choose, "従来単位系"), "-> Form1.Option1(1)"},
      {act(V::Click, "Command1"),
       "\"Command1\" is ambiguous: it fits Form1.Command1, Form2.Command1; give one of these "
       "names"},
      {act(V::Click, "OK"),
       "\"OK\" is ambiguous: it fits Form1.Command4, Form2.Command1; give one of these names"},
      {act(V::Click, "Command3"), "Command3 is a control array: give an index, as in Command3(0)"},
      {act(V::Click, "Command3(2)"), "Command3(2) \"C\" is hidden"},
      {act(V::Click, "C"), "Command3(2) \"C\" is hidden"},
      {act(V::Click, "Command5"),
       "Form3.Command5 \"作図順読込\" is on dialog Form3, which is not shown"},
      {act(V::Click, "作図順指定"), "dialog Form3 \"作図順指定\" is not shown"},
      {act(V::Click, "Command5", "", "Form3"), "dialog Form3 is not shown"},
      {act(V::Click, "OK", "", "Form9"), "there is no dialog Form9"},
      {act(V::Click, "データ作成"), "nothing named or captioned \"データ作成\" is shown"},
      {act(V::Click, "終了"), "Command2 \"終了\" is disabled"},
      {act(V::Type, "平均長", "x"),
       "Check1 \"平均長\" is a check box; type takes a text box or an editable combo box"},
      {act(V::Type, "Combo1", "D10"),
       "Combo1 is a drop-down list; type takes a text box or an editable combo box"},
      {act(V::Type, "Combo2", "7"), "-> Form1.Combo2"},
      {act(V::Click, "Text1"),
       "Text1 is a text box; click takes a command button, option button, check box, label, frame "
       "or dialog"},
      {act(V::Close, "実行"), "Command1 \"実行\" is a command button; close takes a dialog"},
      {act(V::Tick, "Form1"), "Form1 \"鉄筋表\" is a dialog; tick takes a check box"},
      {act(V::Pick, "Combo1", "D16"), "Combo1 has no item \"D16\" (its items: \"D10\" \"D13\")"},
      {act(V::Scroll, "VScroll1", "two"), "scroll needs a whole number, not \"two\""},
      {act(V::Scroll, "VScroll1", "4"), "VScroll1 runs from 1 to 3, not to 4"},
      {act(V::Scroll, "VScroll1", "3"), "-> Form1.VScroll1"},
      {act(V::Key, "Form1", "escape"), "-> Form1"},
      {act(V::Key, "鉄筋表", "escape"), "-> Form1"},
      {act(V::Key, "実行", "escape"), "Command1 \"実行\" is a command button; key takes a dialog"},
      {act(V::Key, "Form1", "enter"), "the keys a dialog takes are: escape, return, not \"enter\""},
  };
  for (const Case& c : cases) {
    Dialogs d;
    EXPECT_EQ(c.expected, outcome(d, c.action)) << c.action.form << "." << c.action.target;
  }
}

// A text or combo box is also named by the caption of the label just before it; a label
// followed by anything else stays a label.
TEST(DialogTarget, ABoxIsNamedByItsLabelsCaption) {
  Form form("Form1", "標高設定");
  form.add(ControlKind::Label, "Label1", "ＥＬ");
  form.add(ControlKind::TextBox, "Text1");
  form.add(ControlKind::Label, "Label2", "単位");
  form.add(ControlKind::Label, "Label3", "鉄筋径");
  Control& sizes = form.add(ControlKind::ComboBox, "Combo1");
  sizes.items = {"D10", "D13"};
  sizes.listOnly = true;
  form.show();
  const std::vector<Form*> forms{&form};
  struct Case {
    DialogAction action;
    std::string expected;
  };
  // Click with ＥＬ resolves to Label1 itself, since click takes a label; type and pick go on to the
  // box after it.
  const Case cases[] = {
      {act(V::Type, "ＥＬ", "108"), "-> Form1.Text1"},
      {act(V::Pick, "鉄筋径", "D13"), "-> Form1.Combo1"},
      {act(V::Click, "ＥＬ"), "-> Form1.Label1"},
      {act(V::Type, "単位", "m"),
       "Label2 \"単位\" is a label; type takes a text box or an editable combo box"},
  };
  for (const Case& c : cases) {
    std::string got;
    if (auto why = checkDialogAction(forms, c.action)) {
      got = *why;
    } else {
      DialogTarget t;
      resolveDialogTarget(forms, c.action, t);
      got = "-> " + t.control->qualifiedName();
    }
    EXPECT_EQ(c.expected, got) << c.action.target;
  }
  // applyDialogAction resolves the label's caption the same way and sets the box's text.
  applyDialogAction(forms, act(V::Type, "ＥＬ", "108"));
  EXPECT_EQ("108", form("Text1").text());
}

TEST(DialogTarget, ControlInsideADisabledFrameIsRefused) {
  Dialogs d;
  // Option1(1) itself stays enabled; being inside the disabled Frame1 is enough to refuse it.
  d.main("Frame1").enabled = false;
  EXPECT_EQ("Option1(1) \"従来単位系\" is disabled", outcome(d, act(V::Choose, "Option1(1)")));
}

// Runs `action` on the main dialog and returns what its handlers heard.
struct Heard {
  std::vector<std::string> events;
  // Each handler captures this, so a Heard must outlive every call to it; events read "<what>
  // button,shift".
  MouseHandler mouse(const std::string& what) {
    return [this, what](int button, int shift) {
      events.push_back(what + " " + std::to_string(button) + "," + std::to_string(shift));
    };
  }
};

TEST(ApplyDialogAction, ClicksGoDownActUpAndTicksRunOnlyWhenTheyChange) {
  Dialogs d;
  Control& box = d.main("Check1");
  Heard heard;
  box.onMouseDown = heard.mouse("down");
  box.onMouseUp = [&](int, int) {
    heard.events.push_back("up sees " + std::to_string(box.value()));
  };
  box.onClick = [&] { heard.events.push_back("click"); };

  // Check1 starts unticked: the click ticks it, and onMouseUp, after onClick, already sees the new
  // value 1.
  applyDialogAction(d.all, act(V::Click, "平均長"));
  // Ticking a box that is already ticked runs no handler at all, so it adds no events.
  applyDialogAction(d.all, act(V::Tick, "Check1"));  // already ticked
  applyDialogAction(d.all, act(V::Untick, "Check1"));
  // Shift-click sends shift 1 and toggles the box back to 1.
  applyDialogAction(d.all, act(V::ShiftClick, "Check1"));

  EXPECT_EQ((std::vector<std::string>{"down 1,0", "click", "up sees 1", "down 1,0", "click",
                                      "up sees 0", "down 1,1", "click", "up sees 1"}),
            heard.events);
}

TEST(ApplyDialogAction, TypePickChooseAndScrollSetStateAndRunHandlers) {
  Dialogs d;
  Heard heard;
  d.main("Text1").onChange = [&] { heard.events.push_back("text " + d.main("Text1").text()); };
  d.main("Combo1").onClick = [&] { heard.events.push_back("list " + d.main("Combo1").text()); };
  d.main("Option1", 1).onClick = [&] { heard.events.push_back("option 1"); };
  Control& bar = d.main("VScroll1");
  bar.onScroll = [&] { heard.events.push_back("scroll " + std::to_string(bar.value())); };
  bar.onChange = [&] { heard.events.push_back("change " + std::to_string(bar.value())); };
  // Set without running handlers, so only the choice below can clear it back to 0.
  d.main("Option1", 0).setValueQuietly(1);

  applyDialogAction(d.all, act(V::Type, "Text1", "1500"));
  applyDialogAction(d.all, act(V::Pick, "Combo1", "D13"));
  applyDialogAction(d.all, act(V::Choose, "Option1(1)"));
  applyDialogAction(d.all, act(V::Scroll, "VScroll1", "3"));
  // The first scroll fires onScroll before onChange; the second, to the value already held, adds
  // no events.
  applyDialogAction(d.all, act(V::Scroll, "VScroll1", "3"));

  EXPECT_EQ((std::vector<std::string>{"text 1500", "list D13", "option 1", "scroll 3", "change 3"}),
            heard.events);
  EXPECT_EQ(0, d.main("Option1", 0).value());
  // Picking D13, the second item, sets listIndex to 1.
  EXPECT_EQ(1, d.main("Combo1").listIndex);
}

TEST(ApplyDialogAction, FormClicksAndCloses) {
  Dialogs d;
  Heard heard;
  d.main.onMouseDown = heard.mouse("down");
  d.main.onMouseUp = heard.mouse("up");
  d.about.onClose = [&] { heard.events.push_back("close about"); };

  // A form click sends down then up with the shift flag, 1,1 for a shift-click.
  applyDialogAction(d.all, act(V::ShiftClick, "Form1"));
  applyDialogAction(d.all, act(V::Click, "Form1"));
  // With onClose set, closing Form2 runs it and Form2 stays shown; Form1, without one, is hidden.
  applyDialogAction(d.all, act(V::Close, "Form2"));
  applyDialogAction(d.all, act(V::Close, "Form1"));

  EXPECT_EQ((std::vector<std::string>{"down 1,1", "up 1,1", "down 1,0", "up 1,0", "close about"}),
            heard.events);
  EXPECT_TRUE(d.about.visible());
  EXPECT_FALSE(d.main.visible());
  // Applying an action the check would refuse throws invalid_argument; Form1 is hidden by now.
  EXPECT_THROW(applyDialogAction(d.all, act(V::Click, "実行")), std::invalid_argument);
}

TEST(ApplyDialogAction, EscapeClicksTheCancelButtonWithoutTheMouse) {
  struct Case {
    std::string cancelButton;
    bool enabled;
    std::vector<std::string> expected;
  };
  // Escape must press through onClick only: onMouseDown is set on these controls yet never heard.
  const Case cases[] = {
      {"Command1", true, {"click 実行"}},
      {"Command3(1)", true, {"click B"}},
      {"Command1", false, {}},   // a disabled cancel button does not press
      {"Text1", true, {}},       // only a command button is a cancel button
      {"", true, {}},            // no cancel button: Escape does nothing
  };
  for (const Case& c : cases) {
    Dialogs d;
    Heard heard;
    for (const char* name : {"Command1", "Text1"}) {
      Control& control = d.main(name);
      control.onMouseDown = heard.mouse("down");
      control.onClick = [&heard, &control] { heard.events.push_back("click " + control.caption); };
    }
    d.main("Command3", 1).onClick = [&heard] { heard.events.push_back("click B"); };
    d.main("Command1").enabled = c.enabled;
    // An empty cancelButton name means the form names no cancel button.
    d.main.cancelButton = c.cancelButton;

    applyDialogAction(d.all, act(V::Key, "Form1", "escape"));

    EXPECT_EQ(c.expected, heard.events) << c.cancelButton;
  }
}

// Without a cancel button named, Escape presses the form's single button captioned
// キャンセル; a control array's button of that caption is none.
TEST(ApplyDialogAction, EscapeClicksTheButtonCaptionedCancel) {
  for (const bool single : {true, false}) {
    Dialogs d;
    Heard heard;
    Control& cancel = single ? d.order.add(ControlKind::CommandButton, "Command6", "キャンセル")
                             : d.order.add(ControlKind::CommandButton, "Command7", "キャンセル", 0);
    cancel.onClick = [&heard] { heard.events.push_back("click キャンセル"); };
    // Form3 must be shown for the Key action to pass the check.
    d.order.show();

    applyDialogAction(d.all, act(V::Key, "Form3", "escape"));

    EXPECT_EQ(single ? std::vector<std::string>{"click キャンセル"} : std::vector<std::string>{},
              heard.events);
  }
}

// Return presses the default button: the one the form names, else the first single
// command button captioned as an accepting button, never the cancel button.
TEST(ApplyDialogAction, ReturnClicksTheDefaultButton) {
  struct Case {
    std::string defaultButton;
    std::string cancelButton;
    bool okEnabled;
    std::vector<std::string> expected;
  };
  // With Command1 as cancel button the next accepting caption is Command4's OK; Command3(0), in an
  // array, is never picked.
  const Case cases[] = {
      {"", "", true, {"click 実行"}},           // the first accepting caption
      {"", "Command1", true, {"click OK"}},     // the cancel button is never the default
      {"Command4", "", true, {"click OK"}},     // named by the form
      {"Command4", "", false, {}},              // a disabled default button does not press
      {"Text1", "", true, {}},                  // only a command button is one
  };
  for (const Case& c : cases) {
    Dialogs d;
    Heard heard;
    for (const char* name : {"Command1", "Command4", "Text1"}) {
      Control& control = d.main(name);
      control.onClick = [&heard, &control] { heard.events.push_back("click " + control.caption); };
    }
    d.main("Command3", 0).onClick = [&heard] { heard.events.push_back("click A"); };
    d.main("Command4").enabled = c.okEnabled;
    d.main.defaultButton = c.defaultButton;
    d.main.cancelButton = c.cancelButton;

    applyDialogAction(d.all, act(V::Key, "Form1", "return"));

    EXPECT_EQ(c.expected, heard.events) << c.defaultButton << "/" << c.cancelButton;
  }
  // A form without an accepting button: Return does nothing.
  Dialogs d;
  // defaultControl finds nothing on Form3, whose only button is captioned 作図順読込, so Return has no
  // button to press.
  EXPECT_EQ(nullptr, d.order.defaultControl());
}

TEST(ApplyDialogAction, AFormWithoutControlBoxCannotBeClosed) {
  Dialogs d;
  d.main.controlBox = false;
  // The check refuses Close on a form whose controlBox is false, while Form2 still closes;
  // applying it anyway throws and leaves Form1 shown.
  EXPECT_EQ("Form1 \"鉄筋表\" has no close button", outcome(d, act(V::Close, "Form1")));
  EXPECT_EQ("-> Form2", outcome(d, act(V::Close, "Form2")));
  EXPECT_THROW(applyDialogAction(d.all, act(V::Close, "Form1")), std::invalid_argument);
  EXPECT_TRUE(d.main.visible());
}

// A user that answers from a queue and remembers what the check refused.
class QueueUser : public UserSide {
 public:
  std::deque<DialogAction> actions;
  std::vector<std::string> heard;

  void setProgramTitle(const std::string&) override {}
  void promptLine(const std::string&) override {}
  // A request for a touch, point or selection fails the test by throwing.
  TouchAnswer touch() override { throw std::logic_error("no touch here"); }
  PointAnswer point() override { throw std::logic_error("no point here"); }
  SelectionAnswer selection() override { throw std::logic_error("no selection here"); }
  int messageBox(const std::string&, int, const std::string&) override { return kAnswerOk; }
  void note(const std::string&) override {}
  void formShown(const Form& f) override { heard.push_back("shown " + f.name()); }
  void formHidden(const Form& f) override { heard.push_back("hidden " + f.name()); }
  // Pops actions until one passes check, recording the text of each refusal; an empty queue
  // throws, so a run that wants more actions than queued fails.
  DialogAction dialogAction(const DialogActionCheck& check) override {
    for (;;) {
      if (actions.empty()) throw std::logic_error("out of actions");
      DialogAction a = actions.front();
      actions.pop_front();
      if (auto why = check(a))
        heard.push_back("refused: " + *why);
      else
        return a;
    }
  }
};

TEST(RunDialogs, RunsUntilNoDialogIsVisible) {
  Form menu("Form1", "加工図作成");
  Form data("Form2", "鉄筋情報");
  menu.add(ControlKind::CommandButton, "Command1", "データ作成").onClick = [&] {
    menu.hide();
    data.show();
  };
  data.add(ControlKind::TextBox, "Text1");
  data.add(ControlKind::CommandButton, "Command1", "OK").onClick = [&] { data.hide(); };
  menu.show();

  QueueUser user;
  // The first OK is refused because the only button with that caption is on hidden Form2; the rest
  // open the data dialog, type into it and close it.
  user.actions = {act(V::Click, "OK"), act(V::Click, "データ作成"), act(V::Type, "Text1", "S"),
                  act(V::Click, "OK")};
  // runDialogs reports Form1 as shown at the start, then each show and hide that the handlers
  // cause.
  runDialogs(user, {&menu, &data});

  EXPECT_EQ(
      (std::vector<std::string>{
          "shown Form1", "refused: Form2.Command1 \"OK\" is on dialog Form2, which is not shown",
          "hidden Form1", "shown Form2", "hidden Form2"}),
      user.heard);
  EXPECT_EQ("S", data("Text1").text());
  // The empty queue shows that runDialogs stopped right after the last OK hid the only visible
  // dialog.
  EXPECT_TRUE(user.actions.empty());
}

TEST(RunDialogs, EndProgramFromAHandlerPassesThrough) {
  Form menu("Form1");
  // The handler ends the program with status 3 by throwing EndProgram.
  menu.add(ControlKind::CommandButton, "Command2", "終了").onClick = [] { throw EndProgram{3}; };
  menu.show();
  QueueUser user;
  user.actions = {act(V::Click, "終了")};
  try {
    runDialogs(user, {&menu});
    FAIL() << "runDialogs returned";
  } catch (const EndProgram& end) {
    EXPECT_EQ(3, end.status);
  }
  // EndProgram passes through runDialogs untouched, and the menu is left shown.
  EXPECT_TRUE(menu.visible());
}

}  // namespace
}  // namespace cad
