// The record of a session: everything shown to the user and every answer, in order.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/forms/form.h"
#include "common/host/user_side.h"

namespace cad {

// One plain UTF-8 line per event, so that tests can look for a prompt or a
// message by its exact text and in its order:
//   prompt: <text>                 prompt cleared
//   message box [<title>] <text> (<buttons>) -> <answer>
//   dialog <name> "<caption>" shown, then one indented line per visible control
//   dialog <name> changed, then one indented line per control that changed: its
//     line, with " (shown)" when it came into view, or "<control>: hidden"
//   dialog <name> hidden
//   action: <dialog action as the script spells it>
//   touch #12   touch (x, y)   point (x, y)
//   selection: #1 #5   selection: window (x1, y1) (x2, y2)   selection: empty / cancelled
//   note: <text>
//   command: <a workbench command as its script spells it: run P ..., undo, redo>
// Line breaks inside a text are written as \n so each event stays one line.
class Transcript {
 public:
  void prompt(const std::string& text);
  // `buttons` as "Yes/No" (", system-modal" added for such boxes), `answer` as "Yes".
  void messageBox(const std::string& title, const std::string& text, const std::string& buttons,
                  const std::string& answer);
  void dialogShown(const Form& form);
  void dialogHidden(const Form& form);
  // Controls of a shown dialog whose lines changed since it was last listed.
  void dialogChanged(const Form& form, const std::vector<std::string>& changedLines);
  void dialogAction(const DialogAction& action);
  void touch(const TouchAnswer& answer);
  void point(const PointAnswer& answer);
  void selection(const SelectionAnswer& answer);
  void note(const std::string& text);
  // A command of the workbench between the runs of its tools.
  void command(const std::string& line);

  const std::vector<std::string>& lines() const { return lines_; }
  // The lines, each ended by a newline.
  std::string text() const;
  void writeTo(std::ostream& out) const;

 private:
  void add(std::string line);

  std::vector<std::string> lines_;
};

// A coordinate as short as it reads back exactly: 100, 12.5, -0.001.
std::string formatCoordinate(double value);

// "(x, y)".
std::string formatPoint(const Point& point);

}  // namespace cad
