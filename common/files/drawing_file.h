// Drawing files on disk: read a drawing, and write drawings and other texts atomically.
#pragma once

#include <filesystem>
#include <string>

#include "common/drawing/drawing.h"
#include "common/drawing/drawing_file_error.h"
#include "common/files/drawing_format.h"
#include "common/files/dxf/dxf_reader.h"
#include "common/files/output_batch.h"

namespace cad {

// Reads a drawing file, native, DXF or SFC (drawing_format.h); errors name the path as
// given, and so do the warnings about a DXF or SFC file given to `warn`.
Drawing readDrawingFile(const std::filesystem::path& path, const DrawingWarning& warn = nullptr,
                        const DxfReadOptions& dxf = {});

// Adds the drawing to a batch of files written all or nothing, in the format of the
// path's extension; the drawing must outlive the batch's commit. What that format
// cannot keep of the drawing goes to options.warn at once, before anything is saved.
void addDrawingFile(OutputBatch& batch, const Drawing& drawing, const std::filesystem::path& path,
                    const DrawingFileOptions& options = {});

// Writes the drawing to a temporary file in the target's folder, flushes it to disk and
// renames it over the target. On any failure the temporary file is removed and
// DrawingFileError is thrown; the target is either the old file or the complete new one.
void writeDrawingFileAtomically(const Drawing& drawing, const std::filesystem::path& path);

// The same for any text, such as a picture or a transcript.
void writeTextFileAtomically(const std::string& content, const std::filesystem::path& path);

}  // namespace cad
