#include "common/files/drawing_file.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>

#include "common/files/drawing_json.h"
#include "common/files/output_batch.h"

namespace cad {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw DrawingFileError(path.string() + ": " + what + ": " + std::strerror(error));
}

}  // namespace

Drawing readDrawingFile(const std::filesystem::path& path, const DrawingWarning& warn) {
  std::ifstream in(path, std::ios::binary);
  if (!in) failWith(path, "cannot be opened", errno);
  char start[64] = {};
  in.read(start, sizeof start);
  const auto format = formatForReading(std::string_view(start, static_cast<std::size_t>(in.gcount())), path);
  in.clear();
  in.seekg(0);
  if (format == DrawingFormat::kDxf) {
    in.seekg(0, std::ios::end);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) failWith(path, "cannot be read", errno);
    return readDxf(std::move(bytes), path.string(), warn);
  }
  return readDrawing(in, path.string());
}

void addDrawingFile(OutputBatch& batch, const Drawing& drawing, const std::filesystem::path& path,
                    const DrawingFileOptions& options) {
  const DrawingFormat format = formatForWriting(path);
  if (options.warn) {
    for (const std::string& loss : lossesOf(drawing, format, path)) options.warn(loss);
  }
  batch.add(path, [&drawing, path, format, dxf = options.dxf](std::ostream& out) {
    try {
      if (format == DrawingFormat::kDxf) {
        writeDxf(drawing, out, dxf);
      } else {
        writeDrawing(drawing, out);
      }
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
