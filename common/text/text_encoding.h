// Conversion of texts between UTF-8, as the suite holds them, and the encodings of
// other programs' files (CP932 above all), through the C library's iconv.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cad {

// CP932 (Windows' Shift_JIS, with the NEC and IBM extensions such as ㎡ and ①) as
// iconv names it.
inline constexpr const char* kCp932 = "CP932";

// A byte sequence that the encoding cannot convert, at `offset` of the input.
class ConversionError : public std::runtime_error {
 public:
  ConversionError(const std::string& what, std::size_t at) : std::runtime_error(what), offset(at) {}
  std::size_t offset;
};

// One conversion between two iconv encodings, kept open for many texts (opening one
// costs more than converting a short text).
class TextConverter {
 public:
  // Throws ConversionError when the C library knows no such conversion.
  TextConverter(const std::string& to, const std::string& from);
  ~TextConverter();
  TextConverter(const TextConverter&) = delete;
  TextConverter& operator=(const TextConverter&) = delete;

  // The whole text converted; throws ConversionError, with `fault` as its message, at
  // the first sequence that cannot be converted (never a replacement character).
  std::string convert(std::string_view text, const char* fault);

 private:
  void* cd_;
};

// Converts text of the iconv encoding `from` to UTF-8; throws ConversionError at the
// first byte sequence that is not text of that encoding.
std::string toUtf8(std::string_view text, const std::string& from);

// Converts UTF-8 text to the iconv encoding `to`; throws ConversionError at the first
// character that encoding cannot hold.
std::string fromUtf8(std::string_view utf8, const std::string& to);

// Whether every byte is below 0x80.
bool isAscii(std::string_view text);

}  // namespace cad
