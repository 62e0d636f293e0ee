// What a user does to a dialog, and the user as the dialog loop meets them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/forms/form.h"

namespace cad {

// Where an answer came from ("session.txt:12"), for error messages.
struct AnswerSource {
  std::string where;
};

// The keys a user can press on a dialog (the argument of a Key action): Escape presses
// the cancel button, Return the default button.
inline constexpr const char* kEscapeKey = "escape";
inline constexpr const char* kReturnKey = "return";

// A dialog action: verb and target as the user gave them. Key presses a key on a
// dialog (argument: the key's name).
struct DialogAction {
  enum class Verb { Click, Type, Tick, Untick, Choose, Pick, Scroll, ShiftClick, Close, Key };
  Verb verb = Verb::Click;
  std::string form;    // optional form name qualifying the target
  std::string target;  // control name ("Command1(2)"), caption, or form name
  std::string argument;
  AnswerSource source;
};

// Checks a dialog action against the forms shown; returns why it does not fit.
using DialogActionCheck = std::function<std::optional<std::string>(const DialogAction&)>;

// Hears forms shown and hidden, and gives the dialog actions that drive them.
class DialogUser : public FormListener {
 public:
  // Waits for the next dialog action that `check` accepts. A script that gives one
  // that does not fit stops the program; a person is told and asked again.
  virtual DialogAction dialogAction(const DialogActionCheck& check) = 0;
};

}  // namespace cad
