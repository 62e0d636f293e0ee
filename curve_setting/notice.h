// A notice: an OK box with the system-modal flag and the program's title.
#pragma once

#include <string>

#include "common/host/message_box.h"

namespace torvane {

inline void ShowNotice(cad::UserSide& user, const std::string& text) {
  cad::msgBox(user, text, cad::kOkOnly + cad::kSystemModal);
}

}  // namespace torvane
