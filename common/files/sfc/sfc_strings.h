// Texts of SFC files: feature strings are CP932 bytes (Windows' Shift_JIS) between \'
// and \', at most 256 bytes; the header's strings are Part 21 strings, their non-ASCII
// characters escaped as \X2\ and four hexadecimal digits of UCS-2 each.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"

namespace cad::sfc {

// The longest string a feature may hold, in CP932 bytes.
inline constexpr std::size_t kMaxStringBytes = 256;
// The longest header string once escaped, in bytes.
inline constexpr std::size_t kMaxHeaderStringBytes = 1280;

// CP932 both ways, each direction's converter kept open for all the texts of a file.
// ASCII passes unconverted.
class Cp932 {
 public:
  Cp932();
  // Throws ConversionError at the first character CP932 cannot hold.
  std::string encode(std::string_view utf8);
  // Throws ConversionError at the first byte sequence that is not CP932.
  std::string decode(std::string_view cp932);

 private:
  TextConverter toCp932_;
  TextConverter toUtf8_;
};

// The number of bytes of the CP932 character that starts at `at`: 2 for a lead byte
// followed by a byte, else 1. Scanning by it never takes a trail byte (0x5C among
// them, the byte of '\') for a character of its own.
inline std::size_t cp932CharacterLength(std::string_view bytes, std::size_t at) {
  const auto c = static_cast<unsigned char>(bytes[at]);
  return ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && at + 1 < bytes.size() ? 2 : 1;
}

// The CP932 text cut to at most `bytes` bytes, never inside a character.
std::string_view cutCp932(std::string_view cp932, std::size_t bytes);

// A header string as written between its quotes: ' and \ doubled, each run of
// non-ASCII characters as \X2\ + four upper-case hexadecimal digits per UTF-16 unit +
// \X0\.
std::string escapeHeaderString(std::string_view utf8);

// The header string's text (the escapes of escapeHeaderString undone; any other
// non-ASCII bytes read as CP932); throws ConversionError when it is neither.
std::string unescapeHeaderString(std::string_view written);

}  // namespace cad::sfc
