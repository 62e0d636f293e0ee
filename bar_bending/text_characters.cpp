#include "bar_bending/text_characters.h"

namespace pellick {

namespace {
// A byte that continues a character started by an earlier byte.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!IsContinuation(c)) ++count;
  }
  return count;
}

std::string LastCharacters(std::string_view text, std::size_t n) {
  std::size_t start = text.size();
  for (std::size_t taken = 0; taken < n && start > 0;) {
    --start;
    if (!IsContinuation(text[start])) ++taken;
  }
  return std::string(text.substr(start));
}

}  // namespace pellick
