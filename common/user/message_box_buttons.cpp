/*
 * Maps message box style numbers to the buttons a user side offers, and names the answers for the
 * transcript.
 */
#include "common/user/message_box_buttons.h"

#include "common/host/host_errors.h"
#include "common/host/user_side.h"

namespace cad {

MessageBoxButtons messageBoxButtons(int style) {
  // Only the low four bits choose the buttons, so a style that adds higher bits to 4 still gives
  // Yes/No.
  switch (style & 0xF) {
    case kOkOnly: return {"OK", {kAnswerOk}, "ok"};
    case kOkCancel: return {"OK/Cancel", {kAnswerOk, kAnswerCancel}, "ok | cancel"};
    case 3: return {"Yes/No/Cancel", {kAnswerYes, kAnswerNo, kAnswerCancel}, "yes (y) | no (n) | cancel"};
    case kYesNo: return {"Yes/No", {kAnswerYes, kAnswerNo}, "yes (y) | no (n)"};
    default:
      throw HostMisuse("message box style " + std::to_string(style) +
                       " asks for buttons other than OK, OK/Cancel, Yes/No/Cancel or Yes/No");
  }
}

// Throws as messageBoxButtons does for an unknown set of buttons; the system-modal bit only adds a
// suffix.
std::string messageBoxButtonsText(int style) {
  return std::string(messageBoxButtons(style).label) +
         ((style & kSystemModal) != 0 ? ", system-modal" : "");
}

const char* answerName(int answer) {
  switch (answer) {
    case kAnswerOk: return "OK";
    case kAnswerCancel: return "Cancel";
    case kAnswerYes: return "Yes";
    case kAnswerNo: return "No";
    // An answer number outside the four known ones is named "?".
    default: return "?";
  }
}

}  // namespace cad
