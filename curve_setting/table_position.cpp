/*
 * Asks through a system-modal OK/Cancel box whether the user wants to pick the table position;
 * Cancel returns the fallback, and any other answer waits for a picked point.
 */
#include "curve_setting/table_position.h"

#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "curve_setting/messages.h"

namespace torvane {

cad::Point PickTablePosition(cad::Document& doc, cad::UserSide& user, cad::Point fallback) {
  const int answer = cad::msgBox(user, kPromptTablePosition, cad::kOkCancel + cad::kSystemModal,
                                 kTablePositionTitle);
  if (answer == cad::kAnswerCancel) return fallback;
  return cad::pickPoint(doc);
}

}  // namespace torvane
