// Reading a native drawing file from any source of bytes (a stream, a file descriptor).
#pragma once

#include <string>

#include "common/drawing/drawing.h"
#include "common/files/native/json_scanner.h"

namespace cad {

// As readDrawing (drawing_json.h), taking the bytes from `source`.
Drawing readDrawingFrom(const JsonScanner::Source& source, const std::string& sourceName);

}  // namespace cad
