/*
 * Handles DXF text encodings. It maps a $DWGCODEPAGE name to the iconv name of that encoding,
 * finds the first byte that is not well-formed UTF-8, and decodes the \U+ and \M+ escapes inside
 * text values into UTF-8. Escapes are encoded by appendUtf8, or by the shared toUtf8 for CP932,
 * and hexAt parses their fixed-width hex fields.
 */
#include "common/files/dxf/dxf_code_page.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <cerrno>
#include <charconv>
#include <utility>

namespace cad::dxf {

namespace {

// Pairs a name as DXF spells it with the name iconv takes.
struct CodePageName {
  std::string_view dxf;
  const char* iconv;
};

// The code pages of $DWGCODEPAGE; the ANSI_ pages are the Windows code pages.
constexpr std::array<CodePageName, 20> kCodePages{{
    {"ANSI_874", "CP874"},   {"ANSI_932", kCp932},    {"ANSI_936", "CP936"},
    {"ANSI_949", "CP949"},   {"ANSI_950", "CP950"},   {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"}, {"ANSI_1252", "CP1252"}, {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"}, {"ANSI_1255", "CP1255"}, {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"}, {"ANSI_1258", "CP1258"}, {"DOS932", kCp932},
    {"UTF8", "UTF-8"},       {"UTF-8", "UTF-8"},      {"ISO8859-1", "ISO-8859-1"},
    {"ASCII", "CP1252"},     {"DOS437", "CP437"},
}};

// Compares without regard to case; only 'a' to 'z' are folded, so bytes outside ASCII must match
// exactly.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// Example: U+00E9 gives C3 A9 and U+20AC gives E2 82 AC.
void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Succeeds only when exactly `digits` hex characters lie within the text; a shorter run of digits,
// or a text that ends too soon, gives nullopt.
std::optional<unsigned> hexAt(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  unsigned value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + digits, value, 16);
  if (error != std::errc{} || end != begin + digits) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> iconvNameOf(std::string_view codePage) {
  // Trailing spaces and a carriage return are trimmed, so "ANSI_1252\r" still matches.
  while (!codePage.empty() && (codePage.back() == ' ' || codePage.back() == '\r')) {
    codePage.remove_suffix(1);
  }
  for (const CodePageName& name : kCodePages) {
    if (sameLetters(name.dxf, codePage)) return std::string(name.iconv);
  }
  return std::nullopt;
}

std::size_t firstInvalidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // Eight ASCII bytes at a time: the common case of DXF files.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      // A set high bit in any of the eight bytes marks a byte above 0x7F, which the byte-by-byte
      // path below checks.
      if ((word & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t min = 0;
    // Lead bytes C0, C1 and F5 to FF are rejected here because they can only start overlong
    // sequences or values above U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, min = 0x10000;
    } else {
      return i;
    }
    if (i + length > n) return i;
    // Keeps the payload bits of the lead byte; for a length of 2 the mask is 0xFF >> 3 = 0x1F.
    char32_t value = c & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return i;
      value = (value << 6) | (s[i + k] & 0x3F);
    }
    // Rejects overlong forms, values beyond U+10FFFF and surrogates; for example E0 80 80 decodes
    // to 0, which is below 0x800.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string decodeEscapes(std::string_view text) {
  // A text with no backslash is returned as it stands.
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 2 < text.size() && text[i + 2] == '+') {
      const char kind = text[i + 1];
      if (kind == 'U' || kind == 'u') {
        // "\U+00E9" gives "é"; a surrogate value is left as written.
        if (auto code = hexAt(text, i + 3, 4);
            code && !(*code >= 0xD800 && *code <= 0xDFFF)) {
          appendUtf8(static_cast<char32_t>(*code), out);
          // Together with the loop's ++i, this skips all seven characters of "\U+XXXX".
          i += 6;
          continue;
        }
      } else if (kind == 'M' || kind == 'm') {
        // \M+1XXXX: code page 1 is CP932; two bytes as hex digits.
        if (i + 3 < text.size() && text[i + 3] == '1') {
          if (auto code = hexAt(text, i + 4, 4)) {
            // The high byte comes first, as CP932 expects for a double-byte character.
            const char bytes[2] = {static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF)};
            try {
              out += toUtf8(std::string_view(bytes, 2), kCp932);
              // Together with the loop's ++i, this skips all eight characters of "\M+1XXXX".
              i += 7;
              continue;
            } catch (const ConversionError&) {
              // not a CP932 character: the escape stays as written
            }
          }
        }
      }
    }
    // Any character that is not part of a decoded escape, backslashes included, is copied
    // unchanged.
    out += text[i];
  }
  return out;
}

}  // namespace cad::dxf
