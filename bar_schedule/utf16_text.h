// Texts as UTF-16 code units, for the ordinal comparison the schedule sorts by: code
// unit by code unit, the first difference decides, a prefix sorts first.
#pragma once

#include <string>
#include <string_view>

namespace morvik {

// The UTF-16 code units of a UTF-8 text. A byte that does not start a valid UTF-8
// sequence becomes U+FFFD, so every text converts and equal texts stay equal.
std::u16string ToUtf16(std::string_view utf8);

}  // namespace morvik
