/*
 * Transcript appends one string per event to lines_ through add, each with a fixed opening word
 * that transcript_replay later matches to turn answers back into script lines. Free text passes
 * through oneLine before it is written. text and writeTo give the lines in the order they were
 * added. formatCoordinate and formatPoint write the coordinates used by touch, point and selection
 * lines.
 */
#include "common/user/transcript.h"

#include <charconv>

#include "common/user/dialog_text.h"
#include "common/user/session_script.h"

namespace cad {

// The shortest decimal that reads back as the same value, without an exponent, so that
// 200000 is written as a person types it, not as 2e+05.
std::string formatCoordinate(double value) {
  // Fixed notation of the largest double needs a bit over 300 characters, so 512 is enough. The
  // fallback to the shortest general form runs only if to_chars reports an error. For example,
  // 200000 gives "200000" and 12.5 gives "12.5".
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatPoint(const Point& point) {
  return "(" + formatCoordinate(point.x) + ", " + formatCoordinate(point.y) + ")";
}

void Transcript::add(std::string line) { lines_.push_back(std::move(line)); }

void Transcript::prompt(const std::string& text) {
  // An empty prompt is written as "prompt cleared" rather than "prompt: " with no text.
  add(text.empty() ? "prompt cleared" : "prompt: " + oneLine(text));
}

void Transcript::messageBox(const std::string& title, const std::string& text,
                            const std::string& buttons, const std::string& answer) {
  add("message box [" + oneLine(title) + "] " + oneLine(text) + " (" + buttons + ") -> " + answer);
}

void Transcript::dialogShown(const Form& form) {
  add("dialog " + oneLine(dialogHeading(form)) + " shown");
  for (const std::string& line : shownControlLines(form)) add("  " + oneLine(line));
}

void Transcript::dialogChanged(const Form& form, const std::vector<std::string>& changedLines) {
  add("dialog " + oneLine(dialogHeading(form)) + " changed");
  for (const std::string& line : changedLines) add("  " + oneLine(line));
}

// Only the form's name is written, without the heading or the oneLine pass used by the other
// dialog lines.
void Transcript::dialogHidden(const Form& form) { add("dialog " + form.name() + " hidden"); }

void Transcript::dialogAction(const DialogAction& action) {
  add("action: " + oneLine(formatDialogAction(action)));
}

void Transcript::touch(const TouchAnswer& answer) {
  // A handle takes precedence, and the point is written only when no handle is set.
  add(answer.handle ? "touch #" + std::to_string(*answer.handle)
                    : "touch " + formatPoint(answer.point));
}

void Transcript::point(const PointAnswer& answer) { add("point " + formatPoint(answer.point)); }

void Transcript::selection(const SelectionAnswer& answer) {
  switch (answer.kind) {
    case SelectionAnswer::Kind::Cancelled: add("selection: cancelled"); return;
    case SelectionAnswer::Kind::Window:
      add("selection: window " + formatPoint(answer.corner1) + " " + formatPoint(answer.corner2));
      return;
    case SelectionAnswer::Kind::Entities: {
      // An entity selection with no handles is written as "selection: empty", which
      // transcript_replay reads back as "select none".
      if (answer.handles.empty()) {
        add("selection: empty");
        return;
      }
      std::string line = "selection:";
      for (Handle h : answer.handles) line += " #" + std::to_string(h);
      add(line);
      return;
    }
  }
}

void Transcript::note(const std::string& text) { add("note: " + oneLine(text)); }

void Transcript::command(const std::string& line) { add("command: " + oneLine(line)); }

std::string Transcript::text() const {
  std::string all;
  // Every line, the last included, ends in a newline, so an empty transcript gives an empty
  // string.
  for (const std::string& line : lines_) all += line + "\n";
  return all;
}

void Transcript::writeTo(std::ostream& out) const { out << text(); }

}  // namespace cad
