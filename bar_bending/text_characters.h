// Counting and cutting texts by characters rather than bytes (texts are UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellick {

// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// The last `n` characters of a UTF-8 text (all of it when it is shorter).
std::string LastCharacters(std::string_view text, std::size_t n);

}  // namespace pellick
