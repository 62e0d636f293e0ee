// Writing a drawing as a DXF file: the model's entities, layers and groups in their
// DXF form, and everything a DXF drawing it was read from held beyond the model,
// carried back unchanged.
#pragma once

#include <ostream>

#include "common/drawing/drawing.h"
#include "common/drawing/drawing_file_error.h"

namespace cad {

struct DxfWriteOptions {
  // R2013 in UTF-8, or R2000 in CP932 ($DWGCODEPAGE ANSI_932) for programs that read
  // nothing newer.
  enum class Version { kR2013, kR2000 };
  Version version = Version::kR2013;
};

// Writes the drawing. Throws DrawingFileError when it cannot be written, e.g. for R2000
// a text that CP932 cannot hold, named in the message with the entity that has it.
void writeDxf(const Drawing& drawing, std::ostream& out, const DxfWriteOptions& options = {});

}  // namespace cad
