// Files of one run written all or nothing: each goes to a temporary file beside its
// target, and only when every one of them is complete are they moved into place.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cad {

class OutputBatch {
 public:
  using Writer = std::function<void(std::ostream&)>;

  // Adds a file whose content `write` streams out when the batch is committed.
  void add(std::filesystem::path path, Writer write);
  void addText(std::filesystem::path path, std::string content);

  // Writes every file to its temporary name, flushed to disk, then renames them over
  // their targets. If any one fails, every temporary file is removed, no target is
  // touched and DrawingFileError names the file and the reason.
  void commit();

 private:
  struct Pending {
    std::filesystem::path path;
    Writer write;
  };
  std::vector<Pending> files_;
};

}  // namespace cad
