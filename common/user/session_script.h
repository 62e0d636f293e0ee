// The session-script language: one line, one user action (pick, answer, dialog action).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/host/user_side.h"

namespace cad {

// A message-box button pressed (kAnswerOk, ...) and the box text the script expects.
struct BoxAnswer {
  int button = kAnswerOk;
  std::optional<std::string> text;
  AnswerSource source;
};

using ScriptAction =
    std::variant<TouchAnswer, PointAnswer, SelectionAnswer, BoxAnswer, DialogAction>;

// A line that is not an action; the message says why, without file or line.
class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The action one script line stands for; nothing for a blank or comment line.
// Throws ScriptSyntaxError for anything else. Sources are left empty.
std::optional<ScriptAction> parseScriptLine(std::string_view line);

// A question a person at the terminal asks between answers: `list X,Y [RADIUS]`, what
// lies near a point (`handle` 0), or `show #H`, one entity.
struct TerminalQuestion {
  Point at;
  std::optional<double> radius;
  Handle handle = 0;
};

// The question a line asks; nothing when it starts with another word. Throws
// ScriptSyntaxError for a malformed list or show.
std::optional<TerminalQuestion> parseTerminalQuestion(std::string_view line);

// The words of a line as a script reads them, a quoted word without its quotes; none for
// a blank or comment line. Throws ScriptSyntaxError for an unclosed quote and the like.
std::vector<std::string> scriptWords(std::string_view line);

// A line of a script (without its '\n') as parseScriptLine takes it: a byte-order
// mark at the start of line 1 and a carriage return at the end are dropped.
std::string_view scriptLineBody(std::string_view line, int lineNumber);

// Checks every line of a whole script before it is played, so that a malformed
// script stops nothing halfway. Throws ScriptSyntaxError "source:line: why".
void checkScriptText(std::string_view script, const std::string& sourceName);

// `text` in script quotes, with \", \\ and \n escaped.
std::string quoteScriptText(std::string_view text);

// A dialog action as a script spells it: `click Form3.Command1(2)`, `type Text1 "12"`.
std::string formatDialogAction(const DialogAction& action);

}  // namespace cad
