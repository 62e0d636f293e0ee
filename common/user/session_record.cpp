/*
 * Keeps, for each shown form, a snapshot of every control's line (or nothing while the control is
 * out of view), and at each beforeWait compares a fresh snapshot with it to list the changes.
 * formShown stores the first snapshot and formHidden drops it. changes returns what the latest
 * beforeWait found. When a transcript exists, each event is also written there.
 */
#include "common/user/session_record.h"

#include <algorithm>

#include "common/user/dialog_text.h"

namespace cad {

namespace {

// Each control's line while a user can see it, nothing while not, in the form's order.
std::vector<std::optional<std::string>> controlStates(const Form& form) {
  std::vector<std::optional<std::string>> states;
  for (const Control& c : form.controls()) {
    states.push_back(c.shown() ? std::optional<std::string>(controlLine(c)) : std::nullopt);
  }
  return states;
}

}  // namespace

void SessionRecord::formShown(const Form& form) {
  // Showing a form that is already listed keeps its first position, but the assignment below still
  // resets its snapshot.
  if (std::find(shownForms_.begin(), shownForms_.end(), &form) == shownForms_.end()) {
    shownForms_.push_back(&form);
  }
  listed_[&form] = controlStates(form);
  if (transcript_) transcript_->dialogShown(form);
}

void SessionRecord::formHidden(const Form& form) {
  shownForms_.erase(std::remove(shownForms_.begin(), shownForms_.end(), &form), shownForms_.end());
  listed_.erase(&form);
  if (transcript_) transcript_->dialogHidden(form);
}

const std::vector<std::string>& SessionRecord::changes(const Form& form) const {
  // An empty static vector lets forms with no changes get back a reference that stays valid.
  static const std::vector<std::string> kNone;
  const auto it = changes_.find(&form);
  return it == changes_.end() ? kNone : it->second;
}

void SessionRecord::beforeWait() {
  // Only this wait's changes stay, so a form that is now unchanged reports none.
  changes_.clear();
  for (const Form* form : shownForms_) {
    std::vector<std::optional<std::string>> now = controlStates(*form);
    std::vector<std::optional<std::string>>& before = listed_[form];
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < now.size(); ++i) {
      // A control past the end of the old snapshot counts as having been out of view. For example,
      // old [line, nothing] and now [nothing, "x"] give "<name>: hidden" and "x (shown)".
      const std::optional<std::string> was = i < before.size() ? before[i] : std::nullopt;
      if (now[i] == was) continue;
      if (!now[i]) {
        changed.push_back(form->controls()[i].displayName() + ": hidden");
      } else {
        changed.push_back(*now[i] + (was ? "" : " (shown)"));
      }
    }
    // The snapshot is replaced even when nothing changed, so the next wait compares against this
    // one.
    before = std::move(now);
    if (changed.empty()) continue;
    if (transcript_) transcript_->dialogChanged(*form, changed);
    changes_[form] = std::move(changed);
  }
}

}  // namespace cad
