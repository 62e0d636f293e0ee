/*
 * Checks and walks UTF-8 text byte by byte. validUtf8Length decides whether one well-formed
 * character starts at an offset, and the other three functions build on it. isValidUtf8 stops at
 * the first byte it rejects, while utf8SequenceLength and utf8Characters treat such a byte as a
 * one-byte character, so any text can be walked to its end.
 */
#include "common/text/utf8.h"

namespace cad {

// `at` must be below text.size(), since the first byte is read before any bound check.
std::size_t validUtf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the allowed range of the second byte
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only start overlong two-byte forms; they, 80..BF and
  // F5..FF all reach the final else and give 0.
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // no overlong forms
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // A cut sequence, such as E2 82 at the end of the text, gives 0 before any byte past the end is
  // read.
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return length;
}

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const std::size_t length = validUtf8Length(text, at);
  return length == 0 ? 1 : length;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // ASCII runs are the common case.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = validUtf8Length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::size_t utf8Characters(std::string_view text) {
  std::size_t count = 0;
  // A stray FF between "a" and "b" counts as one character, so that text of three bytes counts 3.
  for (std::size_t i = 0; i < text.size(); i += utf8SequenceLength(text, i)) ++count;
  return count;
}

}  // namespace cad
