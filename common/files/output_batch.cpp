/*
 * Writes an OutputBatch's queued files in two phases. Each writer streams into a new hidden
 * temporary file beside its target, which is flushed to disk, and only after all of them succeed
 * are the temporaries renamed over their targets.
 */
#include "common/files/output_batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ext/stdio_filebuf.h>

#include "common/drawing/drawing_file_error.h"

namespace cad {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw DrawingFileError(path.string() + ": " + what + ": " + std::strerror(error));
}

// A name in the target's folder that no other writer, in this process or another, uses.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  // The process id and the atomic counter keep names apart across processes and threads; staying
  // in the target's folder keeps the rename within one file system.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = path;
  name.replace_filename("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                        "-" + std::to_string(counter++));
  return name;
}

// Streams one file into a new temporary file and flushes it to disk.
void writeTemporary(const std::filesystem::path& target, const std::filesystem::path& temporary,
                    const OutputBatch::Writer& write) {
  if (target.filename().empty()) throw DrawingFileError(target.string() + ": not a file name");
  // Mode 0666 lets the umask decide, as for any newly created file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) failWith(target, "cannot create a file in its folder", errno);
  {
    // The filebuf owns the descriptor, so any exit from this block closes it.
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary, 1 << 16);
    std::ostream out(&buffer);
    // A failed write or flush then throws and becomes DrawingFileError carrying errno, or EIO when
    // errno is 0.
    out.exceptions(std::ios::badbit);
    try {
      write(out);
      out.flush();
    } catch (const std::ios_base::failure&) {
      failWith(target, "cannot write", errno != 0 ? errno : EIO);
    }
    if (::fsync(fd) != 0) failWith(target, "cannot flush to disk", errno);
  }  // the buffer closes the descriptor
}

}  // namespace

void OutputBatch::add(std::filesystem::path path, Writer write) {
  files_.push_back({std::move(path), std::move(write)});
}

void OutputBatch::addText(std::filesystem::path path, std::string content) {
  add(std::move(path), [text = std::move(content)](std::ostream& out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  });
}

void OutputBatch::commit() {
  std::vector<std::filesystem::path> temporaries;
  auto removeTemporaries = [&] {
    for (const auto& t : temporaries) ::unlink(t.c_str());
  };
  try {
    for (const auto& file : files_) {
      // The name is recorded before writing, so a temporary created by a write that then fails is
      // removed too.
      temporaries.push_back(temporaryBeside(file.path));
      writeTemporary(file.path, temporaries.back(), file.write);
    }
  } catch (...) {
    removeTemporaries();
    throw;
  }
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files_[i].path.c_str()) != 0) {
      const int error = errno;
      // Files before i are already renamed; only the temporaries not yet moved are removed.
      for (std::size_t j = i; j < temporaries.size(); ++j) ::unlink(temporaries[j].c_str());
      failWith(files_[i].path, "cannot replace", error);
    }
  }
  // Reached only on success; a failed commit keeps the queue.
  files_.clear();
}

}  // namespace cad
