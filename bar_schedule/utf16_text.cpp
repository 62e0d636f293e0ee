/*
 * Decodes UTF-8 one sequence at a time into UTF-16 code units, writing one replacement unit per
 * bad byte.
 */
#include "bar_schedule/utf16_text.h"

namespace morvik {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Never more units than bytes: even a four-byte sequence gives only two units.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
      lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
      lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07u;
      lowest = 0x10000;
    }
    // A lead byte matching no pattern, such as a stray continuation byte, leaves length 0 and is
    // invalid.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto byte = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = IsContinuation(byte);
      code = (code << 6) | (byte & 0x3Fu);
    }
    // lowest refuses overlong forms: C0 80 decodes to 0, below 0x80.
    valid = valid && code >= lowest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
      out.push_back(kReplacement);
      // Only the lead byte is consumed, so each following continuation byte becomes its own
      // U+FFFD.
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      // U+1F600 minus 0x10000 is 0xF600, giving high unit 0xD83D and low unit 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace morvik
