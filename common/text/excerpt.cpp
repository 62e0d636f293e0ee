/*
 * Copies a text one UTF-8 sequence at a time, counting each sequence as one character, and appends
 * an ellipsis once the limit is reached with text left over.
 */
#include "common/text/excerpt.h"

#include "common/text/utf8.h"

namespace cad {

std::string excerpt(std::string_view text, std::size_t characters) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (count == characters) return out + "…";
    const std::size_t length = utf8SequenceLength(text, i);
    const char c = text[i];
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out.append(text, i, length);
    }
    i += length;
    ++count;
  }
  return out;
}

}  // namespace cad
