// Reading a number typed into a dialog box strictly: the whole text must be one number.
#pragma once

#include <optional>
#include <string_view>

namespace quellin {

// The number a box holds: blanks around it are allowed, then an optional sign, digits
// with at most one decimal point and an optional exponent ("12", "-0.5", "1e3", "+2.").
// Nothing for an empty text, any other character ("12m", "1,5", "∞"), and for a value
// too large for a double.
std::optional<double> BoxNumber(std::string_view text);

}  // namespace quellin
