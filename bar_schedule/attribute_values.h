// Turning the texts of a bar group's attributes into the schedule record's values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvik {

// A 16-bit field: the text's number (blanks around it allowed, an optional sign,
// decimals and exponent) rounded to the nearest integer, halves to even ("2.5" gives
// 2, "3.5" gives 4). std::nullopt when the text is not a number or the result lies
// outside -32768..32767.
std::optional<std::int16_t> IntegerField(std::string_view text);

// The 平均長 flag: a number is true when it is not 0 ("-1" true, "0" false); the words
// "True" and "False" in any letter case are accepted too. std::nullopt otherwise.
std::optional<bool> BooleanField(std::string_view text);

}  // namespace morvik
