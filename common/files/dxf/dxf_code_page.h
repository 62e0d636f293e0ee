// Text encodings of DXF files: the code page a file declares, conversion to and from
// UTF-8 (through the C library's iconv), and the escapes DXF texts carry.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/text_encoding.h"

namespace cad::dxf {

// The conversions are the shared ones (common/text/text_encoding.h); $DWGCODEPAGE
// calls CP932 ANSI_932.
using cad::ConversionError;
using cad::fromUtf8;
using cad::isAscii;
using cad::kCp932;
using cad::toUtf8;

// The iconv name of a $DWGCODEPAGE value ("ANSI_932" -> "CP932", "ANSI_1252" ->
// "CP1252", "UTF8" -> "UTF-8"); nullopt for a name this reader does not know.
std::optional<std::string> iconvNameOf(std::string_view codePage);

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t firstInvalidUtf8(std::string_view text);

// A text value with its escapes decoded: "\U+XXXX" (a Unicode character) and
// "\M+nXXXX" (a double-byte character of code page n, 1 being CP932). Other
// backslashes stay as they are.
std::string decodeEscapes(std::string_view text);

}  // namespace cad::dxf
