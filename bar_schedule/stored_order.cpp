/*
 * Splits a stored order text into its leading count and the marks after it; "3,A,C,B" gives count
 * 3 and marks A, C, B, which CountFitsMarks accepts.
 */
#include "bar_schedule/stored_order.h"

#include <stdexcept>

#include "common/numbers/integer_conversion.h"
#include "common/numbers/leading_number.h"

namespace morvik {

StoredOrder ParseStoredOrder(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    // The last token runs to the end of the text, so the loop always leaves at least one token for
    // front().
    tokens.emplace_back(text.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  StoredOrder order;
  try {
    order.count = cad::toInt16(cad::leadingNumber(tokens.front()));
  } catch (const std::out_of_range&) {
    order.count = std::nullopt;
  }
  order.marks.assign(tokens.begin() + 1, tokens.end());
  return order;
}

bool CountFitsMarks(const StoredOrder& order) {
  return order.count && *order.count >= 0 &&
         static_cast<std::size_t>(*order.count) == order.marks.size();
}

}  // namespace morvik
