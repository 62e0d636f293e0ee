// The buttons of a message box style as a user side shows them, and the answers' names.
#pragma once

#include <string>
#include <vector>

namespace cad {

struct MessageBoxButtons {
  const char* label;         // "OK/Cancel", as the transcript names them
  std::vector<int> answers;  // MessageBoxAnswer values, in the order the box shows them
  const char* hint;          // "ok | cancel", the script words that answer
};

// Styles 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No; the system-modal and icon bits
// do not change the buttons. Throws HostMisuse for any other set of buttons.
MessageBoxButtons messageBoxButtons(int style);

// The buttons as the transcript writes them: "Yes/No, system-modal".
std::string messageBoxButtonsText(int style);

// "OK", "Cancel", "Yes", "No".
const char* answerName(int answer);

}  // namespace cad
