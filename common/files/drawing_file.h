// Drawing files on disk: read a drawing, and write drawings and other texts atomically.
#pragma once

#include <filesystem>
#include <string>

#include "common/drawing/drawing.h"
#include "common/files/drawing_file_error.h"
#include "common/files/output_batch.h"

namespace cad {

// Reads a native drawing file; errors name the path as given.
Drawing readDrawingFile(const std::filesystem::path& path);

// Adds the drawing to a batch of files written all or nothing; the drawing must
// outlive the batch's commit.
void addDrawingFile(OutputBatch& batch, const Drawing& drawing, const std::filesystem::path& path);

// Writes the drawing to a temporary file in the target's folder, flushes it to disk and
// renames it over the target. On any failure the temporary file is removed and
// DrawingFileError is thrown; the target is either the old file or the complete new one.
void writeDrawingFileAtomically(const Drawing& drawing, const std::filesystem::path& path);

// The same for any text, such as a picture or a transcript.
void writeTextFileAtomically(const std::string& content, const std::filesystem::path& path);

}  // namespace cad
