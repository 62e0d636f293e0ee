/*
 * Plays the user's part of a session from a stream of lines. Each wait method describes what it
 * waits for, builds a Fit that judges an action, and hands both to await, which reads lines until
 * one fits. A script has one chance per line, and a misfit throws; a person is told why and asked
 * again. The SessionRecord tracks the shown forms and their changes, printed_ remembers the
 * dialogs a person has seen whole, and the transcript, when present, is told each accepted answer
 * after await returns.
 */
#include "common/user/scripted_user.h"

#include <algorithm>

#include "common/host/host_errors.h"
#include "common/host/host_view.h"
#include "common/text/excerpt.h"
#include "common/user/dialog_text.h"
#include "common/user/entity_text.h"
#include "common/user/message_box_buttons.h"

namespace cad {

namespace {

// Strips only spaces and tabs at both ends; a line of nothing else gives the empty text.
std::string trimmed(const std::string& line) {
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// A Fit for waits that take any action of one kind: nothing when the action holds Answer,
// otherwise the empty text that means another kind.
template <typename Answer>
std::optional<std::string> ofKind(ScriptAction& action) {
  if (std::holds_alternative<Answer>(action)) return std::nullopt;
  return std::string();
}

constexpr const char* kDialogHint =
    "click T | shiftclick T | type T \"text\" | tick T | untick T | choose T | pick T \"item\" | "
    "scroll T NUMBER | close DIALOG | key DIALOG escape|return\n  (T: a name such as Text1, Command1(2), Form3.Command1(2), "
    "or a \"caption\"; a box also by its label's caption)";

}  // namespace

ScriptedUser::ScriptedUser(std::istream& input, std::string sourceName, bool interactive,
                           std::ostream& console, Transcript* transcript)
    : input_(input),
      source_(std::move(sourceName)),
      interactive_(interactive),
      console_(console),
      transcript_(transcript),
      record_(transcript) {}

void ScriptedUser::setProgramTitle(const std::string& title) { programTitle_ = title; }

// The prompt is kept so that later pick waits can name it in their description.
void ScriptedUser::promptLine(const std::string& text) {
  prompt_ = text;
  if (transcript_) transcript_->prompt(text);
}

// The number of the last line read, counting lines that hold no action, so it names the file's own
// line.
std::string ScriptedUser::where() const { return source_ + ":" + std::to_string(lineNumber_); }

std::string ScriptedUser::waitingForPick(const char* kind) const {
  return prompt_.empty() ? kind : std::string(kind) + " (prompt: " + oneLine(prompt_) + ")";
}

// lineNumber_ grows before the body is taken, so scriptLineBody receives, and where() reports, the
// number of this very line.
std::optional<std::string> ScriptedUser::readLine() {
  std::string line;
  if (!std::getline(input_, line)) return std::nullopt;
  ++lineNumber_;
  return std::string(scriptLineBody(line, lineNumber_));
}

ScriptAction ScriptedUser::await(const std::string& what, const std::string& hint, const Fit& fit,
                                 const std::vector<std::string>& shownFirst) {
  // The record is told of the wait before its shown forms and changes are read below.
  record_.beforeWait();
  if (interactive_) {
    // Of a dialog the person has seen, only the lines that changed since.
    for (const Form* form : record_.shownForms()) {
      const std::vector<std::string>& changed = record_.changes(*form);
      // Dialogs not yet printed whole are skipped here, because dialogAction passes their full
      // listing in shownFirst instead.
      if (printed_.count(form) == 0 || changed.empty()) continue;
      console_ << "dialog " << dialogHeading(*form) << " changed:\n";
      for (const std::string& line : changed) console_ << "  " << line << '\n';
    }
    for (const std::string& line : shownFirst) console_ << line << '\n';
    console_ << "waiting for " << what << "\n  answer with: " << hint << '\n';
  }
  for (;;) {
    if (interactive_) console_ << "> " << std::flush;
    std::optional<std::string> line = readLine();
    if (!line) {
      // A person's input has no useful line to name, so only the source is given; a script's end
      // is placed on the line after its last.
      if (interactive_) throw ScriptMismatch(source_, "input ended while waiting for " + what);
      throw ScriptMismatch(source_ + ":" + std::to_string(lineNumber_ + 1),
                           "the script ended while waiting for " + what);
    }
    std::optional<ScriptAction> action;
    try {
      if (interactive_) {
        // List and show questions are taken only from a person; they are answered from the drawing
        // and the wait stays open.
        if (const std::optional<TerminalQuestion> question = parseTerminalQuestion(*line)) {
          tell(*question);
          continue;
        }
      }
      action = parseScriptLine(*line);
    } catch (const ScriptSyntaxError& e) {
      if (!interactive_) {
        throw ScriptMismatch(where(), "cannot read \"" + excerpt(trimmed(*line)) + "\": " + e.what());
      }
      console_ << "not accepted: " << e.what() << "\n  answer with: " << hint << '\n';
      continue;
    }
    // A line that holds no action is read past without counting as an answer.
    if (!action) continue;
    std::optional<std::string> misfit = fit(*action);
    if (!misfit) {
      // The fitting action is stamped with the current file:line, so a later refusal can point
      // back to it.
      std::visit([this](auto& answer) { answer.source = AnswerSource{where()}; }, *action);
      return *action;
    }
    // The reason is appended only when the fit gave one; an empty misfit means only that the
    // action is of another kind.
    if (!interactive_) {
      throw ScriptMismatch(where(), "waiting for " + what + ", the script has \"" +
                                        excerpt(trimmed(*line)) + "\"" +
                                        (misfit->empty() ? "" : ": " + *misfit));
    }
    console_ << "not accepted: " << (misfit->empty() ? "that does not answer " + what : *misfit)
             << "\n  answer with: " << hint << '\n';
  }
}

TouchAnswer ScriptedUser::touch() {
  // ofKind accepted nothing but a TouchAnswer, so std::get finds one here.
  TouchAnswer answer = std::get<TouchAnswer>(
      await(waitingForPick("a touch pick"), "touch #HANDLE | touch X,Y", ofKind<TouchAnswer>));
  if (transcript_) transcript_->touch(answer);
  return answer;
}

PointAnswer ScriptedUser::point() {
  // A plain point fits at once. A snapping point fits only when snapAnswer finds a snap, and the
  // answer is then moved onto it in place, which is why Fit takes the action by non-const
  // reference.
  const Fit fit = [this](ScriptAction& action) -> std::optional<std::string> {
    auto* answer = std::get_if<PointAnswer>(&action);
    if (!answer) return std::string();
    return answer->snap ? snapAnswer(*answer) : std::nullopt;
  };
  PointAnswer answer = std::get<PointAnswer>(await(
      waitingForPick("a point pick"), "point X,Y | point X,Y snap " + snapWordList(), fit));
  // Only a person is shown where the snap landed; for a script the moved point reaches only the
  // transcript.
  if (answer.snap && interactive_) {
    console_ << "snapped to the " << snapWord(*answer.snap) << " snap at " << formatPoint(answer.point)
             << '\n';
  }
  if (transcript_) transcript_->point(answer);
  return answer;
}

std::optional<std::string> ScriptedUser::snapAnswer(PointAnswer& answer) const {
  if (!host_) return "there is no drawing to snap to";
  // The snap searches within the host's pick tolerance of the given point, for the one snap kind
  // named, along with the host's last picked point.
  const SnapRequest request{answer.point, host_->pickTolerance(), SnapKinds{*answer.snap},
                            host_->lastPickedPoint()};
  const std::optional<SnapPoint> snapped = host_->snap(request);
  if (!snapped) return snapMissed(request);
  answer.point = snapped->point;
  return std::nullopt;
}

SelectionAnswer ScriptedUser::selection() {
  SelectionAnswer answer = std::get<SelectionAnswer>(
      await(waitingForPick("a selection"),
            "select #H1 #H2 ... | select window X1,Y1 X2,Y2 | select none | select cancel",
            ofKind<SelectionAnswer>));
  if (transcript_) transcript_->selection(answer);
  return answer;
}

int ScriptedUser::messageBox(const std::string& text, int style, const std::string& title) {
  const MessageBoxButtons buttons = messageBoxButtons(style);
  // An empty title falls back to the title given to setProgramTitle, and the transcript records
  // that same title.
  const std::string& shownTitle = title.empty() ? programTitle_ : title;
  std::string what = "an answer to the message box [" + oneLine(shownTitle) + "] " + oneLine(text) +
                     " (" + buttons.label + ")";
  // Captures buttons and text by reference; both outlive the await call that uses the fit. A wrong
  // button is answered with the buttons the box has, and a script line that names a text must
  // match the box text exactly.
  Fit fit = [&](ScriptAction& action) -> std::optional<std::string> {
    const BoxAnswer* answer = std::get_if<BoxAnswer>(&action);
    if (!answer) return std::string();
    if (std::find(buttons.answers.begin(), buttons.answers.end(), answer->button) ==
        buttons.answers.end()) {
      return std::string("the message box has the buttons ") + buttons.label;
    }
    if (answer->text && *answer->text != text) {
      return "the message box says " + quoteScriptText(text) + ", not " +
             excerpt(quoteScriptText(*answer->text));
    }
    return std::nullopt;
  };
  BoxAnswer answer = std::get<BoxAnswer>(await(what, buttons.hint, fit));
  if (transcript_) {
    transcript_->messageBox(shownTitle, text, messageBoxButtonsText(style),
                            answerName(answer.button));
  }
  return answer.button;
}

void ScriptedUser::tell(const TerminalQuestion& question) {
  if (!host_) {
    console_ << "no drawing is open\n";
    return;
  }
  const Drawing& drawing = host_->drawing();
  std::vector<std::string> lines;
  // Handle 0 marks a question about a point; without a radius it falls back to listRadius.
  if (question.handle == 0) {
    lines = entitiesNear(*host_, question.at, question.radius.value_or(listRadius(*host_)));
  } else if (!drawing.contains(question.handle)) {
    lines = {"the drawing has no #" + std::to_string(question.handle)};
  } else {
    lines = entityDetails(drawing, question.handle);
  }
  for (const std::string& line : lines) console_ << line << '\n';
}

DialogAction ScriptedUser::dialogAction(const DialogActionCheck& check) {
  std::string what = "a dialog action";
  std::vector<std::string> shown;
  std::vector<const Form*> fresh;
  // Every shown dialog is named in the wait's description, but only those not yet printed are
  // listed whole.
  const std::vector<const Form*>& shownForms = record_.shownForms();
  for (std::size_t i = 0; i < shownForms.size(); ++i) {
    const Form& form = *shownForms[i];
    what += (i == 0 ? " (dialogs shown: " : ", ") + dialogHeading(form);
    if (printed_.count(&form) != 0) continue;
    // A dialog is shown whole once; afterwards each wait shows what changed.
    fresh.push_back(&form);
    shown.push_back("dialog " + dialogHeading(form));
    for (const std::string& line : shownControlLines(form)) shown.push_back("  " + line);
    // The Escape line needs a visible cancel control, while the Return line is given whenever the
    // form has a default control.
    if (const Control* cancel = form.cancelControl(); cancel && cancel->shown()) {
      shown.push_back("  the Escape key presses " + controlLine(*cancel));
    }
    if (const Control* accept = form.defaultControl()) {
      shown.push_back("  the Return key presses " + controlLine(*accept));
    }
  }
  if (!shownForms.empty()) what += ")";
  Fit fit = [&check](ScriptAction& action) -> std::optional<std::string> {
    const DialogAction* dialog = std::get_if<DialogAction>(&action);
    if (!dialog) return std::string();
    return check ? check(*dialog) : std::nullopt;
  };
  DialogAction action = std::get<DialogAction>(await(what, kDialogHint, fit, shown));
  // Forms are marked as printed only after an action fits, so if await throws they stay unprinted.
  printed_.insert(fresh.begin(), fresh.end());
  if (transcript_) transcript_->dialogAction(action);
  return action;
}

void ScriptedUser::refuse(const AnswerSource& source, const std::string& why) {
  // A script stops at the line of the refused answer, which can be earlier than the line now being
  // read.
  if (!interactive_) throw ScriptMismatch(source.where, why);
  console_ << "not accepted: " << why << '\n';
}

void ScriptedUser::note(const std::string& text) {
  if (transcript_) transcript_->note(text);
  if (interactive_) console_ << "note: " << text << '\n';
}

void ScriptedUser::formShown(const Form& form) { record_.formShown(form); }

void ScriptedUser::formHidden(const Form& form) {
  record_.formHidden(form);
  // Shown again later, it is shown whole.
  printed_.erase(&form);
}

// Reads on from where the program stopped; lines holding no action are skipped, and the first
// other line is returned as "file:line: text".
std::optional<std::string> ScriptedUser::firstUnreadAction() {
  while (std::optional<std::string> line = readLine()) {
    try {
      if (!parseScriptLine(*line)) continue;
    } catch (const ScriptSyntaxError&) {
      // An unreadable line left over is still a line the program never took.
    }
    return where() + ": " + excerpt(trimmed(*line));
  }
  return std::nullopt;
}

}  // namespace cad
