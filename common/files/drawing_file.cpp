#include "common/files/drawing_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/files/drawing_json.h"
#include "common/files/output_batch.h"

namespace cad {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw DrawingFileError(path.string() + ": " + what + ": " + std::strerror(error));
}

}  // namespace

Drawing readDrawingFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw DrawingFileError(path.string() + ": is a folder, not a drawing file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) failWith(path, "cannot be opened", errno);
  try {
    return readDrawing(in, path.string());
  } catch (const std::ios_base::failure&) {
    failWith(path, "cannot be read", errno != 0 ? errno : EIO);
  }
}

void addDrawingFile(OutputBatch& batch, const Drawing& drawing, const std::filesystem::path& path) {
  batch.add(path, [&drawing, path](std::ostream& out) {
    try {
      writeDrawing(drawing, out);
    } catch (const DrawingFileError& e) {
      throw DrawingFileError(path.string() + ": " + e.what());
    }
  });
}

void writeDrawingFileAtomically(const Drawing& drawing, const std::filesystem::path& path) {
  OutputBatch batch;
  addDrawingFile(batch, drawing, path);
  batch.commit();
}

void writeTextFileAtomically(const std::string& content, const std::filesystem::path& path) {
  OutputBatch batch;
  batch.addText(path, content);
  batch.commit();
}

}  // namespace cad
