#include "common/files/drawing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files/drawing_json.h"
#include "common/files/drawing_reader.h"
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failWith(path, "cannot be opened", errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  return readDrawingFrom(
      [&](char* into, std::size_t size) -> std::size_t {
        for (;;) {
          const ssize_t got = ::read(fd, into, size);
          if (got >= 0) return static_cast<std::size_t>(got);
          if (errno != EINTR) failWith(path, "cannot be read", errno);
        }
      },
      path.string());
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
