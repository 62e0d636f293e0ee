// Short quotations of texts that may be very long, for error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cad {

// How many characters an error message quotes of a text at most.
constexpr std::size_t kExcerptCharacters = 60;

// The text itself when it has at most `characters` characters (UTF-8 code points),
// else its first `characters` characters followed by "…". Line breaks are written as
// \n and carriage returns as \r, so the excerpt stays on one line; a cut never splits
// a character.
std::string excerpt(std::string_view text, std::size_t characters = kExcerptCharacters);

}  // namespace cad
