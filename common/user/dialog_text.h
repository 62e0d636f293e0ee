// How a dialog reads as plain text, for the transcript and the terminal.
#pragma once

#include <string>
#include <vector>

#include "common/forms/form.h"

namespace cad {

// A text on one line: line breaks written as \n, carriage returns dropped.
std::string oneLine(const std::string& text);

// `Form3 "作図順指定"`, or just the name when the form has no caption.
std::string dialogHeading(const Form& form);

// One line per control: name, kind, caption, then what can change (text, list
// items, tick, position) and "disabled" when it cannot be operated:
// `Check1: check box "平均長" not ticked`.
std::string controlLine(const Control& control);

// The lines of the controls a user can see, in the order they were added.
std::vector<std::string> shownControlLines(const Form& form);

}  // namespace cad
