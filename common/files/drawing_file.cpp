#include "common/files/drawing_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/files/drawing_json.h"

namespace cad {

namespace {

[[noreturn]] void failWith(const std::filesystem::path& path, const std::string& what, int error) {
  throw DrawingFileError(path.string() + ": " + what + ": " + std::strerror(error));
}

// A name in the target's folder that no other writer, in this process or another, uses.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = path;
  name.replace_filename("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                        "-" + std::to_string(counter++));
  return name;
}

void writeAll(int fd, const std::string& content, const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failWith(path, "cannot write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) failWith(path, "cannot flush to disk", errno);
}

}  // namespace

Drawing readDrawingFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) failWith(path, "cannot be opened", errno);
  return readDrawing(in, path.string());
}

void writeDrawingFileAtomically(const Drawing& drawing, const std::filesystem::path& path) {
  std::ostringstream text;
  try {
    writeDrawing(drawing, text);
  } catch (const DrawingFileError& e) {
    throw DrawingFileError(path.string() + ": " + e.what());
  }
  writeTextFileAtomically(text.str(), path);
}

void writeTextFileAtomically(const std::string& content, const std::filesystem::path& path) {
  if (path.filename().empty()) throw DrawingFileError(path.string() + ": not a file name");
  const std::filesystem::path temporary = temporaryBeside(path);
  // Mode 0666 lets the umask decide, as for any newly created file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) failWith(path, "cannot create a file in its folder", errno);
  bool isOpen = true;
  try {
    writeAll(fd, content, path);
    isOpen = false;
    if (::close(fd) != 0) failWith(path, "cannot write", errno);
  } catch (...) {
    if (isOpen) ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    failWith(path, "cannot replace", error);
  }
}

}  // namespace cad
