// Dialog models: forms holding controls with caption/text/enabled/visible/value and
// the handlers their events run. A scripted user or a window drives them alike.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cad {

enum class ControlKind {
  CommandButton,
  OptionButton,
  CheckBox,
  TextBox,
  ComboBox,  // editable drop-down; `listOnly` makes it a plain drop-down list
  Label,
  Frame,
  VScrollBar,
};

const char* controlKindName(ControlKind kind);

class Form;

// Handlers get the mouse button (1 left) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
using MouseHandler = std::function<void(int button, int shift)>;

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index)
      : form_(&form), kind_(kind), name_(std::move(name)), index_(index) {}

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // -1 when not part of a control array
  std::string displayName() const;      // "Command1(3)" or "Text1"
  std::string qualifiedName() const;    // "Form3.Command1(3)"
  Form& form() const { return *form_; }

  std::string caption;
  std::string container;  // name of the frame it sits in, empty for the form
  bool enabled = true;
  bool visible = true;
  bool listOnly = false;
  std::vector<std::string> items;  // combo box list
  int listIndex = -1;
  int min = 0, max = 32767, smallChange = 1, largeChange = 1;  // scroll bar range

  const std::string& text() const { return text_; }
  int value() const { return value_; }
  // Changing the text fires `onChange`, as when the user types.
  void setText(const std::string& text);
  // Check box 0/1 (fires `onClick` when it changes), option button 0/1 (setting 1
  // clears the other options of the same container and fires `onClick`), scroll bar
  // position clamped to min..max (fires `onChange` when it moves).
  void setValue(int value);
  // Picks a list item: the text becomes the item and `onClick` runs.
  void pickItem(int index);
  // Sets text or value without running any handler (for filling a form in code).
  void setTextQuietly(const std::string& text) { text_ = text; }
  void setValueQuietly(int value) { value_ = value; }

  std::function<void()> onClick;
  std::function<void()> onChange;
  std::function<void()> onScroll;
  MouseHandler onMouseDown;
  MouseHandler onMouseUp;

  // Fires the handler if there is one.
  void click();

  // Visible itself and inside frames that are visible: what a user can see.
  bool shown() const;
  // Enabled itself and inside frames that are enabled: what a user can operate.
  bool usable() const;

 private:
  Form* form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  std::string text_;
  int value_ = 0;
};

class FormListener {
 public:
  virtual ~FormListener() = default;
  virtual void formShown(const Form& form) = 0;
  virtual void formHidden(const Form& form) = 0;
};

// The one word for cancel on every dialog's button.
inline constexpr const char* kCancelCaption = "キャンセル";

class Form {
 public:
  explicit Form(std::string name, std::string formCaption = {})
      : caption(std::move(formCaption)), name_(std::move(name)) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  std::string caption;
  bool topmost = false;
  bool centred = false;
  // False for a window without a control box: its frame has no close button.
  bool controlBox = true;
  // The command button the Escape key presses, as a window's cancel button: its
  // display name ("Command2"); empty for the form's single button captioned
  // "キャンセル", if any (else Escape does nothing on this form).
  std::string cancelButton;
  // The command button the Return key presses, as a window's default button: its display
  // name; empty for the rule of defaultControl().
  std::string defaultButton;

  // Adds a control; throws std::invalid_argument when the name (and index) is taken,
  // or when one name would be both a single control and a control array.
  Control& add(ControlKind kind, const std::string& name, const std::string& controlCaption = {},
               int index = -1);
  // The control of that name (and array index); throws std::out_of_range if none.
  Control& operator()(const std::string& name, int index = -1);
  const Control& operator()(const std::string& name, int index = -1) const;
  Control* find(const std::string& name, int index = -1);
  const Control* find(const std::string& name, int index = -1) const;
  const std::deque<Control>& controls() const { return controls_; }
  std::deque<Control>& controls() { return controls_; }

  bool visible() const { return visible_; }
  // Shows the form (running `onActivate`) or hides it; the listener hears of both,
  // of a showing before `onActivate` runs. Showing a visible form or hiding a hidden
  // one does nothing.
  void show();
  void hide();
  void setListener(FormListener* listener) { listener_ = listener; }
  // The control that `cancelButton` names, or null.
  Control* cancelControl();
  const Control* cancelControl() const;
  // The Escape key pressed while this form is active: clicks the cancel button when
  // it is a command button, shown and usable. Returns whether a button was pressed.
  bool pressEscape();
  // The button the Return key presses: the one `defaultButton` names, else the first
  // single command button (not of a control array, not the cancel button) captioned as
  // a dialog's accepting buttons are: "OK", "ＯＫ", "実行" or "次へ". Null when there is
  // none or it is hidden or disabled.
  const Control* defaultControl() const;
  // The Return key: clicks the default button as pressEscape clicks the cancel button.
  bool pressReturn();
  FormListener* listener() const { return listener_; }

  std::function<void()> onActivate;
  MouseHandler onMouseDown;
  MouseHandler onMouseUp;
  // The window frame's close button.
  std::function<void()> onClose;

 private:
  std::string name_;
  std::deque<Control> controls_;
  bool visible_ = false;
  FormListener* listener_ = nullptr;
};

}  // namespace cad
