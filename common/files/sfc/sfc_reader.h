// Reading an SFC file (SXF Ver.3.1 feature comments) into the drawing model, with what
// the model does not hold kept beside it (sfc_content.h) for writing the drawing back.
#pragma once

#include <string>
#include <string_view>

#include "common/drawing/drawing.h"
#include "common/drawing/drawing_file_error.h"

namespace cad {

// Whether a file's first bytes are those of a Part 21 file, as SFC files are.
bool looksLikeSfc(std::string_view start);

// Reads an SFC file's bytes: the geometry of its sub-drawings in their own real-size
// millimetres (the first one's scale the drawing's), or the sheet's when it has none.
// A fault of the file or of one of its features throws DrawingFileError
// "<source>: line N: <feature>: <parameter>: <what>"; what the reader gets past (a
// string cut to 256 bytes, a feature it does not know, a feature after the sheet) goes
// to `warn`.
// Only what the drawing carries is copied from `text`, which need not outlive the call.
Drawing readSfc(std::string_view text, const std::string& source, const DrawingWarning& warn);

}  // namespace cad
