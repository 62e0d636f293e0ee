// What the programs' and the workbench's command lines share about files: telling two
// paths apart, reading a session script (or the answers of a transcript), the options a
// drawing is saved with, and the line that tells what was saved.
#pragma once

#include <string>
#include <vector>

#include "common/files/drawing_format.h"

namespace cad {

// Whether two paths name the same file (existing or not); false when either is empty.
bool samePath(const std::string& a, const std::string& b);

// The whole text of a session script; of a transcript (`transcript` true), the script
// of its answers. Throws std::runtime_error naming the path when it cannot be read.
std::string readScriptFile(const std::string& path, bool transcript);

// The options a drawing is saved with: the DXF version ("2013" or "2000") of a .dxf
// name, the sheet of an .sfc name (as --sfc-sheet gives it; empty: the smallest that
// holds the drawing), and where warnings about what the format cannot keep go.
DrawingFileOptions savingOptions(const std::string& dxfVersion, const std::string& sfcSheet,
                                 std::function<void(const std::string&)> warn);

// The last line a run on the terminal ends with: what was saved where ("done: saved A,
// B"), or that nothing was, and why.
std::string savedLine(const std::vector<std::string>& written, const std::string& whyNothing);

}  // namespace cad
