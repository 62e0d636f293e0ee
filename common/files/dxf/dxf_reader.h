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

struct DxfReadOptions {
  // The encoding of the file's texts (an iconv name such as "CP1252", or a $DWGCODEPAGE
  // name such as "ANSI_932"), whatever the file says; empty: as the file says.
  std::string encoding;
};

// Whether the C library can read texts of this encoding (iconv or $DWGCODEPAGE name).
bool knownDxfEncoding(const std::string& name);

// Reads a DXF file's bytes. The encoding is the one the options name, else UTF-8 from
// R2007 on; before that the file's $DWGCODEPAGE, or, when it names none, the one of
// UTF-8, CP932 and Windows-1252 its texts read best in (warned, with the reason).
// Faults throw DrawingFileError "<source>: line N: <what>"; what the reader can get
// past or repair (a group naming a handle that no entity has, an attribute of an
// unknown type, a SEQEND missing) goes to `warn`.
Drawing readDxf(std::string bytes, const std::string& source, const DrawingWarning& warn,
                const DxfReadOptions& options = {});

}  // namespace cad
