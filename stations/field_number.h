// A dialog field that must hold a number: the whole text, blanks around it aside,
// is one decimal number ("20", "-12.5", ".5", "1e3").
#pragma once

#include <optional>
#include <string_view>

namespace sokuten {

// The number the field holds, or nothing when it is empty, holds anything else, or
// is too large for a double.
std::optional<double> FieldNumber(std::string_view text);

}  // namespace sokuten
