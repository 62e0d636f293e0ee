// Reading a DXF drawing into the drawing model, with everything the model does not
// hold kept beside it (dxf_content.h) for writing the drawing back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/drawing/drawing.h"
#include "common/drawing/drawing_file_error.h"

namespace cad {

// Whether a file's first bytes look like DXF rather than the native JSON format.
bool looksLikeDxf(std::string_view start);

// Reads a DXF file's bytes. The encoding is UTF-8 from R2007 on; before that the
// file's $DWGCODEPAGE, or CP932 when it names none and its texts are not UTF-8.
// Faults throw DrawingFileError "<source>: line N: <what>"; what the reader can get
// past (a group naming a handle that no entity has, an attribute of an unknown type)
// goes to `warn`.
Drawing readDxf(std::string bytes, const std::string& source, const DrawingWarning& warn);

}  // namespace cad
