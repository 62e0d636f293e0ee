// Drives shown dialogs with the user's actions until none is visible any more.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/forms/dialog_action.h"
#include "common/forms/form.h"

namespace cad {

// What a dialog action is aimed at: a control, or a form itself (control null).
struct DialogTarget {
  Form* form = nullptr;
  Control* control = nullptr;
};

// Finds the target of `action` among the visible forms: by control name with an
// optional array index ("Command1(2)"), by form name, or by exact caption; the
// action's `form` narrows the search to one form. Returns why it finds none, or
// more than one, as a message for the user.
std::optional<std::string> resolveDialogTarget(const std::vector<Form*>& forms,
                                               const DialogAction& action, DialogTarget& target);

// Returns why `action` cannot be done on the visible forms (no such control or
// form, disabled or hidden, wrong kind for the verb, no such list item, not a
// number), or nothing when it can.
std::optional<std::string> checkDialogAction(const std::vector<Form*>& forms,
                                             const DialogAction& action);

// Does `action` as a user would, running the handlers it triggers. Throws
// std::invalid_argument with the reason when checkDialogAction refuses it.
void applyDialogAction(const std::vector<Form*>& forms, const DialogAction& action);

// While any of `forms` is visible, takes the user's next dialog action and does
// it. Forms without a listener get `user` as theirs (and an already visible one is
// announced to it). Whatever a handler throws (EndProgram) passes through.
void runDialogs(DialogUser& user, const std::vector<Form*>& forms);

}  // namespace cad
