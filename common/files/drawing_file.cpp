#include "common/files/drawing_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/files/native/drawing_json.h"
#include "common/files/native/drawing_reader.h"
#include "common/files/output_batch.h"
#include "common/files/sfc/sfc_reader.h"
#include "common/files/sfc/sfc_writer.h"

namespace cad {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw DrawingFileError(path.string() + ": " + what + ": " + std::strerror(error));
}

// Asks the kernel to back the huge pages (2 MiB) that lie wholly within a block just
// allocated with huge pages once they are first written: a file's text then costs a
// few dozen page faults instead of thousands. A hint; without it all works the same.
void preferHugePages(void* block, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = (begin + bytes) / kHugePage * kHugePage;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

Drawing readDrawingFile(const std::filesystem::path& path, const DrawingWarning& warn, const DxfReadOptions& dxf) {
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
  auto readSome = [&](char* into, std::size_t size) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(fd, into, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) failWith(path, "cannot be read", errno);
    }
  };

  // The first bytes tell the format; they are handed on before the rest of the file.
  std::string start(64, '\0');
  std::size_t have = 0;
  while (have < start.size()) {
    const std::size_t got = readSome(start.data() + have, start.size() - have);
    if (got == 0) break;
    have += got;
  }
  start.resize(have);
  const DrawingFormat format = formatForReading(start, path);
  if (format == DrawingFormat::kSfc) {
    // Mapped rather than read: the reader copies out only what the drawing carries.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
      const auto size = static_cast<std::size_t>(status.st_size);
      void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        struct Unmapper {
          void* at;
          std::size_t size;
          ~Unmapper() { ::munmap(at, size); }
        } unmapper{mapped, size};
        ::madvise(mapped, size, MADV_SEQUENTIAL);
        return readSfc(std::string_view(static_cast<const char*>(mapped), size), path.string(), warn);
      }
    }
  }
  if (format == DrawingFormat::kDxf || format == DrawingFormat::kSfc) {
    // The whole file in one block of its size, filled through a small buffer: a block
    // resized to the file's size would be written twice, zeroed first. A file that
    // grows while it is read is read to its end all the same.
    struct stat info {};
    const std::size_t size =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    std::string bytes = std::move(start);
    bytes.reserve(std::max(size, bytes.size()) + 1);
    preferHugePages(bytes.data(), bytes.capacity());
    {
      std::vector<char> chunk(std::size_t{1} << 20);
      while (const std::size_t got = readSome(chunk.data(), chunk.size())) bytes.append(chunk.data(), got);
    }
    if (format == DrawingFormat::kSfc) return readSfc(bytes, path.string(), warn);
    return readDxf(std::move(bytes), path.string(), warn, dxf);
  }
  std::size_t handedOn = 0;
  return readDrawingFrom(
      [&](char* into, std::size_t size) -> std::size_t {
        if (handedOn < start.size()) {
          const std::size_t n = std::min(size, start.size() - handedOn);
          std::memcpy(into, start.data() + handedOn, n);
          handedOn += n;
          return n;
        }
        return readSome(into, size);
      },
      path.string());
}

void addDrawingFile(OutputBatch& batch, const Drawing& drawing, const std::filesystem::path& path,
                    const DrawingFileOptions& options) {
  const DrawingFormat format = formatForWriting(path);
  if (options.warn) {
    for (const std::string& loss : lossesOf(drawing, format, path)) options.warn(loss);
  }
  SfcWriteOptions sfc;
  sfc.sheet = options.sfcSheet;
  sfc.fileName = path.filename().string();
  batch.add(path, [&drawing, path, format, dxf = options.dxf, sfc](std::ostream& out) {
    try {
      if (format == DrawingFormat::kDxf) {
        writeDxf(drawing, out, dxf);
      } else if (format == DrawingFormat::kSfc) {
        writeSfc(drawing, out, sfc);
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
