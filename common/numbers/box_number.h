// Reading a number typed into a dialog box strictly: the whole text must be one number.
#pragma once

#include <optional>
#include <string_view>

namespace cad {

// The number a box holds when its whole text, blanks and tabs around it aside, is one
// decimal number: an optional sign, digits with at most one decimal point, and an
// optional exponent ("12", " -0.5 ", ".5", "5.", "1e3", "+2E-1"). Nothing for an empty
// text, any other character ("12m", "1,5", "∞", "１２", "inf", "0x10", "+-1"), and a
// value too large for a double; one too small for a double is 0.
std::optional<double> boxNumber(std::string_view text);

}  // namespace cad
