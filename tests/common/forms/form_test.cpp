/*
 * Exercises the Form and Control classes through their public calls: controls are added to a form
 * by kind, name, caption and optional index, and changed with setValue, setText or pickItem while
 * handlers record what fires. The checks cover event rules (a handler runs only on an actual
 * change, and clearing an option button runs nothing), clamping of scroll bars, how option buttons
 * in one frame clear each other, name formatting, and how a frame's visibility and enablement
 * reach the controls inside it. They also cover duplicate refusal on add and the order of listener
 * and activate calls on show and hide.
 */
#include "common/forms/form.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cad {
namespace {

// Records which handlers ran, in order.
struct Log {
  std::vector<std::string> events;
  // Returns a handler that appends what to events; the lambda holds a pointer to this Log, so the
  // Log must stay alive as long as any control can still run the handler.
  std::function<void()> note(const std::string& what) {
    return [this, what] { events.push_back(what); };
  }
};

TEST(Control, CheckBoxSetValueFiresClickOnlyOnChange) {
  struct Case {
    int start, set;
    int clicks;
  };
  for (Case c : {Case{0, 1, 1}, Case{1, 0, 1}, Case{1, 1, 0}, Case{0, 0, 0}}) {
    Form form("Form1");
    Control& box = form.add(ControlKind::CheckBox, "Check1", "平均長");
    // The quiet setter sets the start state without firing onClick, so only the clicks from the
    // setValue below are counted.
    box.setValueQuietly(c.start);
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    box.setValue(c.set);
    EXPECT_EQ(c.set, box.value());
    EXPECT_EQ(c.clicks, clicks) << c.start << " -> " << c.set;
  }
}

TEST(Control, OptionButtonsClearOnlyTheirOwnContainer) {
  Form form("Form1");
  form.add(ControlKind::Frame, "Frame1", "単位系");
  Control& si = form.add(ControlKind::OptionButton, "Option1", "SI単位系", 0);
  Control& old = form.add(ControlKind::OptionButton, "Option1", "従来単位系", 1);
  Control& elsewhere = form.add(ControlKind::OptionButton, "Option2", "", 0);
  si.container = old.container = "Frame1";
  si.setValueQuietly(1);
  elsewhere.setValueQuietly(1);
  Log log;
  si.onClick = log.note("si");
  old.onClick = log.note("old");
  elsewhere.onClick = log.note("elsewhere");

  // Choosing old clears si because both are in Frame1. Elsewhere has no container, so it keeps its
  // value of 1, and clearing si does not fire si's click.
  old.setValue(1);
  old.setValue(1);  // already chosen: no second click
  si.setValue(0);   // clearing runs nothing

  EXPECT_EQ(std::vector<std::string>{"old"}, log.events);
  EXPECT_EQ(0, si.value());
  EXPECT_EQ(1, old.value());
  EXPECT_EQ(1, elsewhere.value());
}

TEST(Control, ScrollBarClampsToItsRangeAndFiresChangeWhenMoved) {
  struct Case {
    int min, max, start, set, expected, changes;
  };
  // Each case is min, max, start, set, the expected value and the expected number of changes. 5 in
  // 1..3 clamps to 3 and fires once, and 9 from 3 clamps to 3, which is no move, so nothing fires.
  // The reversed range 10..0 still clamps 12 to 10.
  for (Case c : {Case{1, 3, 1, 5, 3, 1}, Case{1, 3, 2, -4, 1, 1}, Case{1, 3, 1, 2, 2, 1},
                 Case{1, 3, 3, 9, 3, 0}, Case{10, 0, 5, 12, 10, 1}}) {
    Form form("Form3");
    Control& bar = form.add(ControlKind::VScrollBar, "VScroll1");
    bar.min = c.min;
    bar.max = c.max;
    bar.setValueQuietly(c.start);
    int changes = 0;
    bar.onChange = [&] { ++changes; };
    bar.setValue(c.set);
    EXPECT_EQ(c.expected, bar.value()) << c.min << ".." << c.max << " set " << c.set;
    EXPECT_EQ(c.changes, changes) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(Control, SetTextFiresChangeAndPickItemFiresClick) {
  Form form("Form1");
  Control& combo = form.add(ControlKind::ComboBox, "Combo1");
  combo.items = {"D10", "D13", "D16"};
  Log log;
  combo.onChange = log.note("change");
  combo.onClick = log.note("click");

  // A matching text sets listIndex to its position (D16 gives 2) and fires change. Repeating the
  // same text fires nothing, and unknown text sets -1 but still fires change.
  combo.setText("D16");
  EXPECT_EQ(2, combo.listIndex);
  combo.setText("D16");
  combo.setText("D99");
  EXPECT_EQ(-1, combo.listIndex);
  // Picking fires click only, not change, and it copies the item into the text.
  combo.pickItem(1);

  EXPECT_EQ((std::vector<std::string>{"change", "change", "click"}), log.events);
  EXPECT_EQ("D13", combo.text());
  EXPECT_EQ(1, combo.listIndex);
  EXPECT_THROW(combo.pickItem(3), std::out_of_range);
}

TEST(Control, NamesAndReachThroughFrames) {
  Form form("Form3");
  Control& frame = form.add(ControlKind::Frame, "Frame1", "検出記号");
  Control& button = form.add(ControlKind::CommandButton, "Command1", "A", 4);
  button.container = "Frame1";
  // An indexed control shows its index in parentheses, and the qualified name adds the form's name
  // before it.
  EXPECT_EQ("Command1(4)", button.displayName());
  EXPECT_EQ("Form3.Command1(4)", button.qualifiedName());
  EXPECT_EQ("Frame1", frame.displayName());

  EXPECT_TRUE(button.shown() && button.usable());
  frame.enabled = false;
  // The state of the containing frame reaches its controls: disabling the frame makes the button
  // unusable, and hiding it makes the button not shown.
  EXPECT_FALSE(button.usable());
  frame.visible = false;
  EXPECT_FALSE(button.shown());
}

TEST(Form, AddFindAndRefuseDuplicates) {
  Form form("Form1", "鉄筋表");
  Control& run = form.add(ControlKind::CommandButton, "Command1", "実行");
  form.add(ControlKind::CommandButton, "Command2", "B", 0);
  EXPECT_EQ(&run, form.find("Command1"));
  EXPECT_EQ(&run, &form("Command1"));
  // Command1 was added without an index, so a lookup with index 0 finds nothing.
  EXPECT_EQ(nullptr, form.find("Command1", 0));
  EXPECT_THROW(form("Command9"), std::out_of_range);
  EXPECT_THROW(form.add(ControlKind::CommandButton, "Command1"), std::invalid_argument);
  EXPECT_THROW(form.add(ControlKind::CommandButton, "Command2", "", 0), std::invalid_argument);
  // An unindexed name that is already used with an index is refused too, not only an exact name
  // and index pair.
  EXPECT_THROW(form.add(ControlKind::CommandButton, "Command2"), std::invalid_argument);
}

struct RecordingListener : FormListener {
  // This pointer does not own the vector, and it must be set before the form can call the
  // listener.
  std::vector<std::string>* events;
  void formShown(const Form& f) override { events->push_back("shown " + f.name()); }
  void formHidden(const Form& f) override { events->push_back("hidden " + f.name()); }
};

TEST(Form, ShowTellsTheListenerThenActivatesAndRepeatsDoNothing) {
  Form form("Form2", "加工図作成について");
  Log log;
  RecordingListener listener;
  listener.events = &log.events;
  form.setListener(&listener);
  form.onActivate = log.note("activate");

  // The listener hears shown before onActivate runs, and a second show or hide on a form already
  // in that state adds no events.
  form.show();
  form.show();
  EXPECT_TRUE(form.visible());
  form.hide();
  form.hide();
  form.show();

  EXPECT_EQ((std::vector<std::string>{"shown Form2", "activate", "hidden Form2", "shown Form2",
                                      "activate"}),
            log.events);
}

}  // namespace
}  // namespace cad
