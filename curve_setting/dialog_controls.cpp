/*
 * Adds labelled text boxes and check boxes to a Form and ties controls' enabled state to a check
 * box.
 */
#include "curve_setting/dialog_controls.h"

#include <vector>

namespace torvane {

cad::Control& AddLabelledBox(cad::Form& form, const std::string& label, const std::string& caption,
                             const std::string& box, const std::string& frame) {
  form.add(cad::ControlKind::Label, label, caption).container = frame;
  cad::Control& text = form.add(cad::ControlKind::TextBox, box);
  text.container = frame;
  return text;
}

cad::Control& AddCheckBox(cad::Form& form, const std::string& name, const std::string& caption,
                          bool ticked, const std::string& frame) {
  cad::Control& check = form.add(cad::ControlKind::CheckBox, name, caption);
  check.container = frame;
  check.setValueQuietly(ticked ? 1 : 0);
  return check;
}

void EnableWithCheckBox(cad::Form& form, const std::string& check,
                        std::initializer_list<const char*> controls) {
  // The names are copied into the lambda because the initializer list's storage ends with this
  // call.
  std::vector<std::string> names(controls.begin(), controls.end());
  // The handler holds form by reference, so the form must outlive it.
  auto follow = [&form, check, names] {
    const bool on = Ticked(form, check);
    for (const std::string& name : names) form(name).enabled = on;
  };
  follow();
  form(check).onClick = follow;
}

// Only a value of exactly 1 counts as ticked.
bool Ticked(const cad::Form& form, const std::string& check) { return form(check).value() == 1; }

}  // namespace torvane
