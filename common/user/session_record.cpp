#include "common/user/session_record.h"

#include <algorithm>

#include "common/user/dialog_text.h"

namespace cad {

void SessionRecord::formShown(const Form& form) {
  if (std::find(shownForms_.begin(), shownForms_.end(), &form) == shownForms_.end()) {
    shownForms_.push_back(&form);
  }
  listed_[&form] = shownControlLines(form);
  if (transcript_) transcript_->dialogShown(form);
}

void SessionRecord::formHidden(const Form& form) {
  shownForms_.erase(std::remove(shownForms_.begin(), shownForms_.end(), &form), shownForms_.end());
  listed_.erase(&form);
  if (transcript_) transcript_->dialogHidden(form);
}

void SessionRecord::beforeWait() {
  for (const Form* form : shownForms_) {
    std::vector<std::string> now = shownControlLines(*form);
    std::vector<std::string>& before = listed_[form];
    std::vector<std::string> changed;
    for (const std::string& line : now) {
      if (std::find(before.begin(), before.end(), line) == before.end()) changed.push_back(line);
    }
    before = std::move(now);
    if (!changed.empty() && transcript_) transcript_->dialogChanged(*form, changed);
  }
}

}  // namespace cad
