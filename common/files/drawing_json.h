// The native drawing file: a lossless, hand-writable JSON form of a Drawing.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "common/drawing/drawing.h"
#include "common/files/drawing_file_error.h"

namespace cad {

// Writes the whole drawing, pretty-printed with a two-space indent and a final newline.
// Throws DrawingFileError when a text of the drawing is not valid UTF-8.
void writeDrawing(const Drawing& drawing, std::ostream& out);

// Reads a drawing; fields left out take their documented defaults. Any fault of the
// input throws DrawingFileError whose message starts with `sourceName`.
Drawing readDrawing(std::istream& in, const std::string& sourceName);

}  // namespace cad
