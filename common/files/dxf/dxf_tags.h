// The tag level of DXF text files: a file is a list of tags, each a group-code line
// followed by a value line. Reading walks a UTF-8 text; writing encodes each text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace cad::dxf {

// What the value of a group code is, after the DXF reference's ranges.
enum class ValueKind { kText, kReal, kInteger, kHandle, kBinary, kUnknown };
ValueKind valueKindOf(int code);

struct Tag {
  int code = 0;
  std::string_view value;  // the value line without its line end
  std::size_t line = 0;    // line of the group code, counted from 1
};

// Reads the tags of a UTF-8 text one by one. Faults throw DrawingFileError
// "<source>: line N: <what>".
class TagReader {
 public:
  TagReader(std::string_view text, std::string source, std::size_t firstLine = 1)
      : text_(text), source_(std::move(source)), line_(firstLine) {}

  // The next tag; false at the end of the text.
  bool next(Tag& tag);
  // Continues at `offset` of the text, which is at line `line`.
  void seek(std::size_t offset, std::size_t line) {
    pos_ = offset;
    line_ = line;
  }
  // The next tag without taking it; nullopt at the end.
  std::optional<Tag> peek();
  // Offset in the text of the next tag's group code, and its line.
  std::size_t offset() const { return pos_; }
  std::size_t line() const { return line_; }
  const std::string& source() const { return source_; }

  // Values of a tag as numbers; a value that is not one throws naming the line.
  double real(const Tag& tag) const;
  // A number that may also be infinite or not a number ("inf", "nan"), as a typed
  // attribute value may be.
  double anyReal(const Tag& tag) const;
  std::int64_t integer(const Tag& tag) const;
  // A handle: hexadecimal digits, 0 for an empty value.
  std::uint64_t handle(const Tag& tag) const;

  [[noreturn]] void fail(std::size_t line, const std::string& what) const;

 private:
  std::string_view text_;
  std::string source_;
  std::size_t pos_ = 0;
  std::size_t line_;
};

// Parses a handle value; nullopt when it is not hexadecimal digits.
std::optional<std::uint64_t> parseHandle(std::string_view value);
std::string handleText(std::uint64_t handle);

// Writes tags. Texts are written in UTF-8, or in CP932 when asked; a text that CP932
// cannot hold throws ConversionError naming it. Control characters in texts are
// written in the caret form DXF uses ("^J"), a caret as "^ ".
class TagWriter {
 public:
  explicit TagWriter(std::ostream& out, bool cp932 = false) : out_(out), cp932_(cp932) {}

  void text(int code, std::string_view value);
  void real(int code, double value);
  void integer(int code, std::int64_t value);
  void handle(int code, std::uint64_t value);
  // A value written exactly as given (already in the file's form, e.g. a carried tag).
  void raw(int code, std::string_view value);
  // A carried tag: texts are re-encoded, everything else is written as it stands.
  void carried(int code, std::string_view value);

 private:
  void codeLine(int code);
  std::ostream& out_;
  bool cp932_;
};

// A value as a text of the file, with carets decoded ("^J" a line feed, "^ " a caret).
std::string decodeCarets(std::string_view value);

}  // namespace cad::dxf
