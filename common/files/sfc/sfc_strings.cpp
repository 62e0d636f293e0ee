/*
 * Converts texts between UTF-8 and the encodings of SFC files. Feature strings use CP932, through
 * two converters kept open, and header strings use Part 21 escapes. The cutting and unescaping
 * code steps through bytes by cp932CharacterLength, so a trail byte equal to '\' is never read as
 * a quote or an escape.
 */
#include "common/files/sfc/sfc_strings.h"

#include <charconv>

namespace cad::sfc {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

Cp932::Cp932() : toCp932_(kCp932, "UTF-8"), toUtf8_("UTF-8", kCp932) {}

std::string Cp932::encode(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  return toCp932_.convert(utf8, "a character that CP932 cannot hold");
}

std::string Cp932::decode(std::string_view cp932) {
  if (isAscii(cp932)) return std::string(cp932);
  return toUtf8_.convert(cp932, "not CP932 text");
}

// Stops before the character that would pass the limit. For example, a limit of 3 over two
// two-byte characters keeps 2 bytes.
std::string_view cutCp932(std::string_view cp932, std::size_t bytes) {
  std::size_t at = 0;
  while (at < cp932.size()) {
    const std::size_t next = at + cp932CharacterLength(cp932, at);
    if (next > bytes) break;
    at = next;
  }
  return cp932.substr(0, at);
}

std::string escapeHeaderString(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char c = utf8[i];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (c == '\'' || c == '\\') out += c;
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
    const std::string units = fromUtf8(utf8.substr(i, end - i), "UTF-16BE");
    out += "\\X2\\";
    for (unsigned char byte : units) {
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
    out += "\\X0\\";
    i = end;
  }
  return out;
}

std::string unescapeHeaderString(std::string_view written) {
  std::string out;
  std::string raw;  // non-ASCII bytes outside escapes, read as CP932
  // Collected non-ASCII bytes are converted together when ASCII follows, and once more at the end.
  const auto flushRaw = [&] {
    if (raw.empty()) return;
    out += toUtf8(raw, kCp932);
    raw.clear();
  };
  std::size_t i = 0;
  while (i < written.size()) {
    const char c = written[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A CP932 character of two bytes, whose second may be the byte of '\'.
      const std::size_t length = cp932CharacterLength(written, i);
      raw += written.substr(i, length);
      i += length;
      continue;
    }
    flushRaw();
    if (written.compare(i, 4, "\\X2\\") == 0) {
      const std::size_t end = written.find("\\X0\\", i + 4);
      if (end != std::string_view::npos) {
        const std::string_view hex = written.substr(i + 4, end - i - 4);
        std::string units;
        // The digits must form whole UTF-16 units, four digits each. A malformed escape, or one
        // with no \X0\, is copied on as plain characters.
        bool good = hex.size() % 4 == 0;
        for (std::size_t k = 0; good && k < hex.size(); k += 2) {
          unsigned value = 0;
          const auto [p, e] = std::from_chars(hex.data() + k, hex.data() + k + 2, value, 16);
          good = e == std::errc{} && p == hex.data() + k + 2;
          units += static_cast<char>(value);
        }
        if (good) {
          out += toUtf8(units, "UTF-16BE");
          i = end + 4;
          continue;
        }
      }
    }
    // A doubled quote or backslash is collapsed into one.
    if ((c == '\'' || c == '\\') && i + 1 < written.size() && written[i + 1] == c) ++i;
    out += c;
    ++i;
  }
  flushRaw();
  return out;
}

}  // namespace cad::sfc
