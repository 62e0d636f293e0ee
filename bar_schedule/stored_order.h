// The order text a schedule title stores ("3,A,C,B" or "アルファベット順"), read back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvik {

struct StoredOrder {
  // The leading number of the first token as a 16-bit integer (0 when the token does
  // not start with a number); std::nullopt when that number does not fit.
  std::optional<std::int16_t> count;
  std::vector<std::string> marks;  // the tokens after the first
};

// Splits at every comma; a text without comma is one token.
StoredOrder ParseStoredOrder(std::string_view text);

// Whether the stored count equals the number of marks listed after it.
bool CountFitsMarks(const StoredOrder& order);

}  // namespace morvik
