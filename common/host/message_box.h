// Message boxes as the tools show them: text, style (buttons + system-modal flag)
// and a title; an empty title shows the program's own.
#pragma once

#include <string>

#include "common/host/user_side.h"

namespace cad {

// Returns the button pressed: kAnswerOk, kAnswerCancel, kAnswerYes or kAnswerNo.
inline int msgBox(UserSide& user, const std::string& text, int style = kOkOnly,
                  const std::string& title = {}) {
  return user.messageBox(text, style, title);
}

// Yes/No, system-modal: true when the user answered Yes.
inline bool askYesNo(UserSide& user, const std::string& text, const std::string& title = {}) {
  return msgBox(user, text, kYesNo + kSystemModal, title) == kAnswerYes;
}

}  // namespace cad
