// The one error of reading or writing a drawing file: a plain message naming the file.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace cad {

// The message starts with the file (or source) name, then the line and column of a
// syntax error or the path of the bad field, e.g. "bad.json: entities[3].radius: ...".
class DrawingFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives one warning about a file, already naming the file.
using DrawingWarning = std::function<void(const std::string&)>;

}  // namespace cad
