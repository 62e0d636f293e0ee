#include "common/forms/form.h"

#include <algorithm>
#include <stdexcept>

namespace cad {

const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::CommandButton: return "command button";
    case ControlKind::OptionButton: return "option button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::TextBox: return "text box";
    case ControlKind::ComboBox: return "combo box";
    case ControlKind::Label: return "label";
    case ControlKind::Frame: return "frame";
    case ControlKind::VScrollBar: return "scroll bar";
  }
  return "control";
}

namespace {

void fire(const std::function<void()>& handler) {
  if (handler) handler();
}

// The frame a control sits in, or null when it sits on the form itself.
const Control* containerOf(const Control& control) {
  if (control.container.empty()) return nullptr;
  for (const Control& other : control.form().controls()) {
    if (&other != &control && other.kind() == ControlKind::Frame &&
        other.displayName() == control.container) {
      return &other;
    }
  }
  return nullptr;
}

// Walks the control and the frames around it; the step limit guards against a
// container cycle that a form built by hand could hold.
template <typename Test>
bool allAround(const Control& control, Test test) {
  const Control* at = &control;
  for (std::size_t step = 0; at != nullptr && step <= control.form().controls().size(); ++step) {
    if (!test(*at)) return false;
    at = containerOf(*at);
  }
  return true;
}

}  // namespace

std::string Control::displayName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

std::string Control::qualifiedName() const { return form_->name() + "." + displayName(); }

bool Control::shown() const {
  return allAround(*this, [](const Control& c) { return c.visible; });
}

bool Control::usable() const {
  return allAround(*this, [](const Control& c) { return c.enabled; });
}

void Control::setText(const std::string& text) {
  if (kind_ == ControlKind::ComboBox) {
    // A typed text that equals a list item selects it, as a drop-down does.
    auto found = std::find(items.begin(), items.end(), text);
    listIndex = found == items.end() ? -1 : static_cast<int>(found - items.begin());
  }
  if (text == text_) return;
  text_ = text;
  fire(onChange);
}

void Control::setValue(int value) {
  switch (kind_) {
    case ControlKind::CheckBox:
      if (value == value_) return;
      value_ = value;
      fire(onClick);
      return;
    case ControlKind::OptionButton:
      // Clearing an option (or choosing one, for the others of its group) runs
      // no handler: only the option that becomes chosen hears of it.
      if (value == 0 || value_ != 0) {
        value_ = value == 0 ? 0 : 1;
        return;
      }
      for (Control& other : form_->controls()) {
        if (&other != this && other.kind() == ControlKind::OptionButton &&
            other.container == container) {
          other.value_ = 0;
        }
      }
      value_ = 1;
      fire(onClick);
      return;
    case ControlKind::VScrollBar: {
      // The range may run either way, as a scroll bar's may.
      int clamped = std::clamp(value, std::min(min, max), std::max(min, max));
      if (clamped == value_) return;
      value_ = clamped;
      fire(onChange);
      return;
    }
    default: value_ = value; return;
  }
}

void Control::pickItem(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) {
    throw std::out_of_range(qualifiedName() + " has no list item " + std::to_string(index));
  }
  listIndex = index;
  text_ = items[static_cast<std::size_t>(index)];
  fire(onClick);
}

void Control::click() { fire(onClick); }

Control& Form::add(ControlKind kind, const std::string& name, const std::string& controlCaption,
                   int index) {
  for (const Control& c : controls_) {
    if (c.name() != name) continue;
    if (c.index() == index || (c.index() < 0) != (index < 0)) {
      throw std::invalid_argument(name_ + " already has a control " + c.displayName() +
                                  "; cannot add " + name +
                                  (index < 0 ? "" : "(" + std::to_string(index) + ")"));
    }
  }
  Control& added = controls_.emplace_back(*this, kind, name, index);
  added.caption = controlCaption;
  return added;
}

Control* Form::find(const std::string& name, int index) {
  for (Control& c : controls_) {
    if (c.name() == name && c.index() == index) return &c;
  }
  return nullptr;
}

const Control* Form::find(const std::string& name, int index) const {
  return const_cast<Form*>(this)->find(name, index);
}

Control& Form::operator()(const std::string& name, int index) {
  if (Control* c = find(name, index)) return *c;
  throw std::out_of_range(name_ + " has no control " + name +
                          (index < 0 ? "" : "(" + std::to_string(index) + ")"));
}

const Control& Form::operator()(const std::string& name, int index) const {
  return const_cast<Form&>(*this)(name, index);
}

void Form::show() {
  if (visible_) return;
  visible_ = true;
  // The listener hears first, so that whatever the activation shows (a message
  // box, a pick) comes after the dialog in a transcript, as on a screen.
  if (listener_) listener_->formShown(*this);
  fire(onActivate);
}

Control* Form::cancelControl() {
  for (Control& c : controls_) {
    if (cancelButton.empty() ? c.kind() == ControlKind::CommandButton && c.index() < 0 &&
                                   c.caption == kCancelCaption
                             : c.displayName() == cancelButton) {
      return &c;
    }
  }
  return nullptr;
}

const Control* Form::cancelControl() const { return const_cast<Form*>(this)->cancelControl(); }

bool Form::pressEscape() {
  Control* button = cancelControl();
  if (!visible_ || !button || button->kind() != ControlKind::CommandButton || !button->shown() ||
      !button->usable()) {
    return false;
  }
  // A key press clicks the button without any mouse button going down.
  button->click();
  return true;
}

const Control* Form::defaultControl() const {
  static const char* const kAccepting[] = {"OK", "ＯＫ", "実行", "次へ"};
  const Control* found = nullptr;
  for (const Control& c : controls_) {
    if (c.kind() != ControlKind::CommandButton) continue;
    if (!defaultButton.empty()) {
      if (c.displayName() == defaultButton) found = &c;
      continue;
    }
    if (c.index() >= 0 || c.displayName() == cancelButton) continue;
    if (std::find(std::begin(kAccepting), std::end(kAccepting), c.caption) != std::end(kAccepting)) {
      found = &c;
      break;
    }
  }
  if (!found || !found->shown() || !found->usable()) return nullptr;
  return found;
}

bool Form::pressReturn() {
  const Control* button = defaultControl();
  if (!visible_ || !button) return false;
  const_cast<Control*>(button)->click();
  return true;
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  if (listener_) listener_->formHidden(*this);
}

}  // namespace cad
