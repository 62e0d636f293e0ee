// The user as a session script, or as a person typing the same actions on a terminal.
#pragma once

#include <functional>
#include <set>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/host/user_side.h"
#include "common/user/session_record.h"
#include "common/user/session_script.h"
#include "common/user/transcript.h"

namespace cad {

// Every wait (pick, selection, message box, dialog action) takes the next action
// line of `input`. A script (`interactive` false) must fit: an action of another
// kind than awaited, a dialog action that cannot be done, a message-box answer
// that has no button or expects another text, an unreadable line, or the end of
// the script throws ScriptMismatch naming "file:line". A person (`interactive`
// true) sees on `console` what is awaited and how to answer; a misfit is
// explained and asked again, and only the end of input throws. Answers carry
// "file:line" as their source. The transcript, when given, records the session.
class ScriptedUser : public UserSide {
 public:
  ScriptedUser(std::istream& input, std::string sourceName, bool interactive, std::ostream& console,
               Transcript* transcript = nullptr);

  void setProgramTitle(const std::string& title) override;
  void promptLine(const std::string& text) override;
  TouchAnswer touch() override;
  PointAnswer point() override;
  SelectionAnswer selection() override;
  // Styles: 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No; 4096 (system-modal) is
  // only marked in the transcript, and the icon bits are ignored. Throws HostMisuse
  // for any other set of buttons.
  int messageBox(const std::string& text, int style, const std::string& title) override;
  DialogAction dialogAction(const DialogActionCheck& check) override;
  // A script stops with the reason; a person is told and asked again.
  void refuse(const AnswerSource& source, const std::string& why) override;
  void note(const std::string& text) override;

  void formShown(const Form& form) override;
  void formHidden(const Form& form) override;
  // The drawing a person asks about with list and show, and that snaps a script's
  // `point X,Y snap KIND`.
  void showHost(HostView* host) override { host_ = host; }

  // The input's first line is line `number` of its file (a block of a longer script).
  void startAtLine(int number) { lineNumber_ = number - 1; }

  // After the program has ended: the first action line it did not read
  // ("file:line: text"), or nothing when the rest holds only blanks and comments.
  std::optional<std::string> firstUnreadAction();

 private:
  // Why an action does not fit the wait: nothing when it fits, an empty text
  // when it is of another kind, else the reason.
  using Fit = std::function<std::optional<std::string>(ScriptAction&)>;

  // Reads lines until one fits; `what` names the wait, `hint` the accepted actions.
  ScriptAction await(const std::string& what, const std::string& hint, const Fit& fit,
                     const std::vector<std::string>& shownFirst = {});
  std::optional<std::string> readLine();
  std::string where() const;
  std::string waitingForPick(const char* kind) const;
  // Moves a snapping point answer onto its snap; why not when there is none.
  std::optional<std::string> snapAnswer(PointAnswer& answer) const;
  // Tells a person at the terminal what lies near a point or what an entity is.
  void tell(const TerminalQuestion& question);

  std::istream& input_;
  std::string source_;
  bool interactive_;
  std::ostream& console_;
  Transcript* transcript_;
  SessionRecord record_;
  int lineNumber_ = 0;
  std::string programTitle_;
  std::string prompt_;
  HostView* host_ = nullptr;
  // The dialogs a person has seen whole since they were shown.
  std::set<const Form*> printed_;
};

}  // namespace cad
