// Text encodings of DXF files: the code page a file declares, conversion to and from
// UTF-8 (through the C library's iconv), and the escapes DXF texts carry.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cad::dxf {

// The encoding that CP932 (Windows' Shift_JIS, with NEC and IBM extensions such as
// ㎡ and ①) has in iconv; $DWGCODEPAGE calls it ANSI_932.
inline constexpr const char* kCp932 = "CP932";

// The iconv name of a $DWGCODEPAGE value ("ANSI_932" -> "CP932", "ANSI_1252" ->
// "CP1252", "UTF8" -> "UTF-8"); nullopt for a name this reader does not know.
std::optional<std::string> iconvNameOf(std::string_view codePage);

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t firstInvalidUtf8(std::string_view text);

// A byte sequence that the encoding cannot convert, at `offset` of the input.
class ConversionError : public std::runtime_error {
 public:
  ConversionError(const std::string& what, std::size_t at)
      : std::runtime_error(what), offset(at) {}
  std::size_t offset;
};

// Converts text of the iconv encoding `from` to UTF-8; throws ConversionError at the
// first byte sequence that is not text of that encoding.
std::string toUtf8(std::string_view text, const std::string& from);

// Converts UTF-8 text to the iconv encoding `to`; throws ConversionError at the first
// character that encoding cannot hold (never a replacement character).
std::string fromUtf8(std::string_view utf8, const std::string& to);

// Whether every byte is below 0x80.
bool isAscii(std::string_view text);

// A text value with its escapes decoded: "\U+XXXX" (a Unicode character) and
// "\M+nXXXX" (a double-byte character of code page n, 1 being CP932). Other
// backslashes stay as they are.
std::string decodeEscapes(std::string_view text);

}  // namespace cad::dxf
