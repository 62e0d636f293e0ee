// The native drawing file: a lossless, hand-writable JSON form of a Drawing.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "common/drawing/drawing.h"
#include "common/drawing/drawing_file_error.h"

namespace cad {

// Writes the whole drawing, streamed out as it goes: one entity per line, numbers in
// the shortest form that reads back exactly, a final newline. Throws DrawingFileError
// when a text of the drawing is not valid UTF-8 or a number is out of bounds
// (number_bounds.h), so that whatever is written reads back.
void writeDrawing(const Drawing& drawing, std::ostream& out);

// Reads a drawing as it streams in, without building a document tree; fields left out
// take their documented defaults. Any fault of the input throws DrawingFileError whose
// message starts with `sourceName`: a syntax error with its line and column, any other
// fault with the path of its field.
Drawing readDrawing(std::istream& in, const std::string& sourceName);

}  // namespace cad
