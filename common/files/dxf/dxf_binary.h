// Binary DXF: the same tags as a DXF text file, each group code as a number of one or
// two bytes and each value in binary after the kind of its code. Read by turning it
// into the text form, which the rest of the reader takes as any text file.
#pragma once

#include <string>
#include <string_view>

namespace cad::dxf {

// The 22 bytes a binary DXF file starts with.
inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

bool isBinaryDxf(std::string_view bytes);

// The file's tags as a DXF text: texts in the bytes the file has them (its code page),
// a line break inside one in DXF's caret form, binary chunks as hexadecimal digits.
// A file that ends inside a tag throws DrawingFileError "<source>: a binary DXF file
// that ends inside its tag N".
std::string binaryDxfAsText(std::string_view bytes, const std::string& source);

}  // namespace cad::dxf
