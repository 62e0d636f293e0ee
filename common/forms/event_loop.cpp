/*
 * Finds, checks and performs the dialog actions a user gives to a set of forms.
 * `resolveDialogTarget` looks for a control name, then a form name, then an exact caption.
 * `checkDialogAction` adds the tests for verb, state and argument. `applyDialogAction` runs the
 * triggered handlers in the order a person's mouse or keys would. `runDialogs` makes the user the
 * listener of unclaimed forms and loops while any form is visible, so every action must reach it
 * through the check it passes to the user.
 */
#include "common/forms/event_loop.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/text/excerpt.h"

namespace cad {

namespace {

// An `index` of -1 means the name had no parenthesised index, which matches `Control::index` for a
// control outside an array.
struct NameRef {
  std::string name;
  int index = -1;
};

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> parseWholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12x" stops short of the end and "" is rejected. An
  // overflowing value sets `error`, so it also gives nullopt.
  if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
  return value;
}

// "Command1" or "Command1(2)"; anything else is not a control name.
std::optional<NameRef> parseControlName(const std::string& text) {
  if (text.empty() || !isNameStart(text[0])) return std::nullopt;
  std::size_t i = 1;
  while (i < text.size() && (isNameStart(text[i]) || isDigit(text[i]))) ++i;
  NameRef ref{text.substr(0, i)};
  if (i == text.size()) return ref;
  // For "Command1(2)", `i` stops at 8 on '(' and the digits are `substr(9, 1)`, which is "2".
  if (text[i] != '(' || text.back() != ')') return std::nullopt;
  std::string digits = text.substr(i + 1, text.size() - i - 2);
  // Rejects "Command1()" and "Command1(-1)". A digit string too large for an int is caught by
  // `parseWholeNumber`.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
  auto index = parseWholeNumber(digits);
  if (!index) return std::nullopt;
  ref.index = *index;
  return ref;
}

Form* findForm(const std::vector<Form*>& forms, const std::string& name) {
  for (Form* f : forms) {
    if (f->name() == name) return f;
  }
  return nullptr;
}

// Texts in messages may come from a script of any length: only an excerpt is quoted.
std::string quoted(const std::string& text) { return "\"" + excerpt(text) + "\""; }

std::string describe(const Control& c) {
  return c.displayName() + (c.caption.empty() ? "" : " " + quoted(c.caption));
}

std::string describe(const DialogTarget& t) {
  if (t.control) return describe(*t.control);
  const Form& f = *t.form;
  return f.name() + (f.caption.empty() ? "" : " " + quoted(f.caption));
}

std::string qualified(const DialogTarget& t) {
  return t.control ? t.control->qualifiedName() : t.form->name();
}

std::string ambiguous(const std::string& target, const std::vector<DialogTarget>& found) {
  std::string list;
  // Lists the qualified names, so the user can repeat the action with one that fits exactly.
  for (const DialogTarget& t : found) list += (list.empty() ? "" : ", ") + qualified(t);
  return quoted(target) + " is ambiguous: it fits " + list + "; give one of these names";
}

// Blames the hidden form when the form is the cause, and otherwise the control itself.
std::string notShown(const Control& c) {
  if (!c.form().visible()) {
    return c.form().name() + "." + describe(c) + " is on dialog " + c.form().name() +
           ", which is not shown";
  }
  return describe(c) + " is hidden";
}

const char* verbName(DialogAction::Verb verb) {
  switch (verb) {
    case DialogAction::Verb::Click: return "click";
    case DialogAction::Verb::Type: return "type";
    case DialogAction::Verb::Tick: return "tick";
    case DialogAction::Verb::Untick: return "untick";
    case DialogAction::Verb::Choose: return "choose";
    case DialogAction::Verb::Pick: return "pick";
    case DialogAction::Verb::Scroll: return "scroll";
    case DialogAction::Verb::ShiftClick: return "shiftclick";
    case DialogAction::Verb::Close: return "close";
    case DialogAction::Verb::Key: return "key";
  }
  return "?";
}

// What each verb can act on, for the refusal message.
const char* verbTakes(DialogAction::Verb verb) {
  switch (verb) {
    case DialogAction::Verb::Click:
    case DialogAction::Verb::ShiftClick:
      return "a command button, option button, check box, label, frame or dialog";
    case DialogAction::Verb::Type: return "a text box or an editable combo box";
    case DialogAction::Verb::Tick:
    case DialogAction::Verb::Untick: return "a check box";
    case DialogAction::Verb::Choose: return "an option button";
    case DialogAction::Verb::Pick: return "a combo box";
    case DialogAction::Verb::Scroll: return "a scroll bar";
    case DialogAction::Verb::Close:
    case DialogAction::Verb::Key: return "a dialog";
  }
  return "?";
}

bool verbFits(DialogAction::Verb verb, const DialogTarget& t) {
  using V = DialogAction::Verb;
  if (!t.control) {
    // A form as the target takes only Click, ShiftClick, Close and Key; Close and Key never fit a
    // control.
    return verb == V::Click || verb == V::ShiftClick || verb == V::Close || verb == V::Key;
  }
  ControlKind kind = t.control->kind();
  switch (verb) {
    case V::Click:
    case V::ShiftClick:
      return kind == ControlKind::CommandButton || kind == ControlKind::OptionButton ||
             kind == ControlKind::CheckBox || kind == ControlKind::Label ||
             kind == ControlKind::Frame;
    case V::Type:
      return kind == ControlKind::TextBox ||
             (kind == ControlKind::ComboBox && !t.control->listOnly);
    case V::Tick:
    case V::Untick: return kind == ControlKind::CheckBox;
    case V::Choose: return kind == ControlKind::OptionButton;
    case V::Pick: return kind == ControlKind::ComboBox;
    case V::Scroll: return kind == ControlKind::VScrollBar;
    case V::Close:
    case V::Key: return false;
  }
  return false;
}

std::string kindOf(const DialogTarget& t) {
  if (!t.control) return "a dialog";
  if (t.control->kind() == ControlKind::ComboBox && t.control->listOnly) return "a drop-down list";
  std::string name = controlKindName(t.control->kind());
  // The article goes by the first letter: "option button" gives "an option button", "label" gives
  // "a label".
  bool vowel =
      name[0] == 'o' || name[0] == 'a' || name[0] == 'e' || name[0] == 'i' || name[0] == 'u';
  return (vowel ? "an " : "a ") + name;
}

int itemIndex(const Control& c, const std::string& item) {
  auto found = std::find(c.items.begin(), c.items.end(), item);
  return found == c.items.end() ? -1 : static_cast<int>(found - c.items.begin());
}

std::string itemList(const Control& c) {
  std::string list;
  for (const std::string& item : c.items) list += (list.empty() ? "" : " ") + quoted(item);
  return list.empty() ? "none" : list;
}

void fire(const std::function<void()>& handler) {
  if (handler) handler();
}

void fireMouse(const MouseHandler& handler, int shift) {
  // The handlers always get button 1, the left button.
  if (handler) handler(1, shift);
}

// A click on a control as a person does it: the button goes down, the control
// reacts, the button comes up. Handlers that act on release see the new state.
template <typename Press>
void mouseClick(Control& c, int shift, Press press) {
  fireMouse(c.onMouseDown, shift);
  press();
  fireMouse(c.onMouseUp, shift);
}

void press(Control& c) {
  switch (c.kind()) {
    // A check box toggles; `setValue` then runs `onClick` because the value changed. An option is
    // only ever set to 1, and `setValue` clears the other options of its group.
    case ControlKind::CheckBox: c.setValue(c.value() == 1 ? 0 : 1); return;
    case ControlKind::OptionButton: c.setValue(1); return;
    default: c.click(); return;
  }
}

// The text or combo box a label names: the next control of the label's container, when
// it is one.
Control* boxAfterLabel(Form& form, const Control& label) {
  bool after = false;
  for (Control& c : form.controls()) {
    if (&c == &label) {
      after = true;
      continue;
    }
    // Only controls after the label in the label's own container count, and the first such control
    // decides. If it is not a text or combo box, the result is null.
    if (!after || c.container != label.container) continue;
    const bool box = c.kind() == ControlKind::TextBox || c.kind() == ControlKind::ComboBox;
    return box ? &c : nullptr;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> resolveDialogTarget(const std::vector<Form*>& forms,
                                               const DialogAction& action, DialogTarget& target) {
  const std::string& wanted = action.target;
  if (wanted.empty()) return std::string("no control or dialog given");
  // With no form qualifier, every form given is searched, including hidden ones, so hidden matches
  // can be reported.
  std::vector<Form*> scope = forms;
  if (!action.form.empty()) {
    Form* form = findForm(forms, action.form);
    if (!form) return "there is no dialog " + action.form;
    if (!form->visible()) return "dialog " + action.form + " is not shown";
    scope = {form};
  }

  bool isArrayName = false;
  if (auto ref = parseControlName(wanted)) {
    std::vector<DialogTarget> reachable;
    const Control* hidden = nullptr;
    for (Form* f : scope) {
      for (Control& c : f->controls()) {
        if (c.name() != ref->name) continue;
        // A bare name that matches members of a control array is remembered. The "give an index"
        // message comes only after the form-name lookup below has also failed.
        if (ref->index < 0 && c.index() >= 0) isArrayName = true;
        if (c.index() != ref->index) continue;
        // A control is reachable only when its form is visible and the control and its frames are
        // shown. The first unreachable match is kept for the message.
        if (f->visible() && c.shown()) {
          reachable.push_back({f, &c});
        } else if (!hidden) {
          hidden = &c;
        }
      }
    }
    if (reachable.size() == 1) {
      target = reachable.front();
      return std::nullopt;
    }
    if (reachable.size() > 1) return ambiguous(wanted, reachable);
    // A well-formed name that matches nothing falls through, because text such as "OK" parses as a
    // control name but may be a caption.
    if (hidden) return notShown(*hidden);
  }

  // Form names are tried only without a qualifier, since a qualifier already names the form.
  if (action.form.empty()) {
    if (Form* form = findForm(forms, wanted)) {
      if (!form->visible()) return "dialog " + wanted + " is not shown";
      target = {form, nullptr};
      return std::nullopt;
    }
  }
  if (isArrayName) return wanted + " is a control array: give an index, as in " + wanted + "(0)";

  std::vector<DialogTarget> found;
  std::optional<std::string> hidden;
  for (Form* f : scope) {
    if (action.form.empty() && f->caption == wanted) {
      if (f->visible())
        found.push_back({f, nullptr});
      else if (!hidden)
        hidden = "dialog " + describe(DialogTarget{f, nullptr}) + " is not shown";
    }
    for (Control& c : f->controls()) {
      if (c.caption != wanted) continue;
      // A text or combo box is named by the caption of the label before it.
      Control* named = &c;
      // Example: a label "Name:" followed by Text1 in the same frame makes "type Name:" go to
      // Text1. For other verbs the label itself stays the target.
      if (c.kind() == ControlKind::Label && (action.verb == DialogAction::Verb::Type ||
                                             action.verb == DialogAction::Verb::Pick)) {
        if (Control* box = boxAfterLabel(*f, c)) named = box;
      }
      // When the box after a label is hidden, the message names the box, not the label.
      if (f->visible() && named->shown())
        found.push_back({f, named});
      else if (!hidden)
        hidden = notShown(*named);
    }
  }
  if (found.size() == 1) {
    target = found.front();
    return std::nullopt;
  }
  if (found.size() > 1) return ambiguous(wanted, found);
  if (hidden) return hidden;
  return "nothing named or captioned " + quoted(wanted) + " is shown";
}

std::optional<std::string> checkDialogAction(const std::vector<Form*>& forms,
                                             const DialogAction& action) {
  DialogTarget t;
  // The checks run in order: target, kind for the verb, form-level rules, enabled state, then the
  // argument. The first refusal is the one reported.
  if (auto why = resolveDialogTarget(forms, action, t)) return why;
  if (!verbFits(action.verb, t)) {
    return describe(t) + " is " + kindOf(t) + "; " + verbName(action.verb) + " takes " +
           verbTakes(action.verb);
  }
  if (!t.control) {
    if (action.verb == DialogAction::Verb::Close && !t.form->controlBox) {
      return describe(t) + " has no close button";
    }
    if (action.verb == DialogAction::Verb::Key && action.argument != kEscapeKey &&
        action.argument != kReturnKey) {
      return std::string("the keys a dialog takes are: ") + kEscapeKey + ", " + kReturnKey +
             ", not " + quoted(action.argument);
    }
    return std::nullopt;
  }
  const Control& c = *t.control;
  // `usable` also requires the enclosing frames to be enabled.
  if (!c.usable()) return describe(t) + " is disabled";
  if (action.verb == DialogAction::Verb::Pick && itemIndex(c, action.argument) < 0) {
    return describe(t) + " has no item " + quoted(action.argument) + " (its items: " + itemList(c) +
           ")";
  }
  if (action.verb == DialogAction::Verb::Scroll) {
    auto value = parseWholeNumber(action.argument);
    if (!value) return "scroll needs a whole number, not " + quoted(action.argument);
    // The range may run either way: min 100 and max 0 accept 0..100.
    int low = std::min(c.min, c.max), high = std::max(c.min, c.max);
    if (*value < low || *value > high) {
      return describe(t) + " runs from " + std::to_string(low) + " to " + std::to_string(high) +
             ", not to " + excerpt(action.argument);
    }
  }
  return std::nullopt;
}

void applyDialogAction(const std::vector<Form*>& forms, const DialogAction& action) {
  if (auto why = checkDialogAction(forms, action)) throw std::invalid_argument(*why);
  DialogTarget t;
  // The check above already resolved this action, so this second resolution succeeds and its
  // message is ignored.
  resolveDialogTarget(forms, action, t);
  using V = DialogAction::Verb;
  int shift = action.verb == V::ShiftClick ? 1 : 0;
  if (!t.control) {
    if (action.verb == V::Key) {
      // Escape presses the cancel button, Return the default button, if any; without
      // one the key does nothing.
      if (action.argument == kReturnKey) {
        t.form->pressReturn();
      } else {
        t.form->pressEscape();
      }
      return;
    }
    if (action.verb == V::Close) {
      // A form's own `onClose` replaces the default hide, so the form stays visible unless the
      // handler hides it.
      if (t.form->onClose)
        t.form->onClose();
      else
        t.form->hide();
      return;
    }
    // Clicking a form runs only its mouse handlers; a form has no click handler.
    fireMouse(t.form->onMouseDown, shift);
    fireMouse(t.form->onMouseUp, shift);
    return;
  }
  Control& c = *t.control;
  switch (action.verb) {
    case V::Click:
    case V::ShiftClick: mouseClick(c, shift, [&c] { press(c); }); return;
    case V::Tick:
    case V::Untick: {
      // Ticking a ticked box needs no click at all, so nothing runs.
      int wanted = action.verb == V::Tick ? 1 : 0;
      // Example: "untick" on a box whose value is 1 runs down, the change with `onClick`, then up;
      // "tick" on the same box runs nothing.
      if (c.value() != wanted) mouseClick(c, 0, [&c, wanted] { c.setValue(wanted); });
      return;
    }
    // Choosing an option that is already chosen still runs the mouse handlers, but `setValue` runs
    // no `onClick` for it.
    case V::Choose: mouseClick(c, 0, [&c] { c.setValue(1); }); return;
    // `setText` runs `onChange` only when the text differs, and for a combo box it selects a
    // matching item.
    case V::Type: c.setText(action.argument); return;
    // The check guarantees the item exists, so the index is never -1 here.
    case V::Pick: c.pickItem(itemIndex(c, action.argument)); return;
    case V::Scroll: {
      // Dragging the thumb reports Scroll, then the new position as a change.
      int value = *parseWholeNumber(action.argument);
      if (value == c.value()) return;
      // The quiet set skips `setValue`'s own `onChange`, so `onScroll` runs before the single
      // `onChange`. The check has already kept the value within range.
      c.setValueQuietly(value);
      fire(c.onScroll);
      fire(c.onChange);
      return;
    }
    case V::Close:
    case V::Key: return;
  }
}

void runDialogs(DialogUser& user, const std::vector<Form*>& forms) {
  for (Form* f : forms) {
    // A form that already has a listener keeps it. Only visible forms are announced, because a
    // hidden one is announced when it is shown.
    if (f->listener()) continue;
    f->setListener(&user);
    if (f->visible()) user.formShown(*f);
  }
  auto anyVisible = [&forms] {
    return std::any_of(forms.begin(), forms.end(), [](const Form* f) { return f->visible(); });
  };
  // The check reads `forms` by reference on each call, so it sees the forms as the earlier actions
  // left them. An action that still fails throws `std::invalid_argument` out of the loop.
  DialogActionCheck check = [&forms](const DialogAction& a) { return checkDialogAction(forms, a); };
  while (anyVisible()) applyDialogAction(forms, user.dialogAction(check));
}

}  // namespace cad
