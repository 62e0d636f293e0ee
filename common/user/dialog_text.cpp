/*
 * Renders forms and controls as single lines of text. oneLine flattens free text, dialogHeading
 * and controlLine build the lines, and shownControlLines collects controlLine's output for the
 * visible controls of a form. Captions, texts and items pass through quoteScriptText, so they read
 * as a session script would write them.
 */
#include "common/user/dialog_text.h"

#include "common/user/session_script.h"

namespace cad {

// A CR LF pair and a lone LF both become a backslash and an n, so "a", CR, LF, "b" comes out as
// a\nb.
std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

std::string dialogHeading(const Form& form) {
  return form.caption.empty() ? form.name() : form.name() + " " + quoteScriptText(form.caption);
}

std::string controlLine(const Control& c) {
  // A combo box that takes only its list items reads as a drop-down list; every other control uses
  // controlKindName.
  bool dropDown = c.kind() == ControlKind::ComboBox && c.listOnly;
  std::string line =
      c.displayName() + ": " + (dropDown ? "drop-down list" : controlKindName(c.kind()));
  if (!c.caption.empty()) line += " " + quoteScriptText(c.caption);
  switch (c.kind()) {
    case ControlKind::TextBox: line += " text " + quoteScriptText(c.text()); break;
    case ControlKind::ComboBox:
      line += " text " + quoteScriptText(c.text()) + " items";
      for (const std::string& item : c.items) line += " " + quoteScriptText(item);
      break;
    // Only the value 1 reads as ticked and any other value as not ticked, while an option button
    // counts any non-zero value as chosen.
    case ControlKind::CheckBox: line += c.value() == 1 ? " ticked" : " not ticked"; break;
    case ControlKind::OptionButton: line += c.value() != 0 ? " chosen" : " not chosen"; break;
    // A scroll bar at 5 with min 0 and max 10 reads as "at 5 of 0..10".
    case ControlKind::VScrollBar:
      line += " at " + std::to_string(c.value()) + " of " + std::to_string(c.min) + ".." +
              std::to_string(c.max);
      break;
    default: break;
  }
  if (!c.usable()) line += " disabled";
  return line;
}

std::vector<std::string> shownControlLines(const Form& form) {
  std::vector<std::string> lines;
  for (const Control& c : form.controls()) {
    if (c.shown()) lines.push_back(controlLine(c));
  }
  return lines;
}

}  // namespace cad
