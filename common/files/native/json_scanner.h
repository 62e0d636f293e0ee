// Reading JSON one token at a time from a byte source, through a buffer of bounded
// size: nothing of the document is kept but the token at hand. Every syntax error
// names the line and column (in characters) where it lies and quotes a short excerpt.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// What a value that starts at the current place is.
enum class JsonKind { Object, List, Text, Number, True, False, Null, End, Other };

class JsonScanner {
 public:
  // Reads up to `size` bytes into `into`; returns how many, 0 at the end. Throws
  // DrawingFileError when the source cannot be read.
  using Source = std::function<std::size_t(char* into, std::size_t size)>;

  JsonScanner(Source source, std::string sourceName);

  // The kind of the value after any blanks, without taking it.
  JsonKind peek();
  // Takes `c` after blanks when it is next; says whether it was.
  bool take(char c) {
    skipBlanks();
    if (pos_ == end_ || buffer_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Takes `c` after blanks, or fails "expected <what>".
  void expect(char c, const char* what);
  // After blanks: a quoted text, decoded into `out`.
  void text(std::string& out);
  // After blanks: a number as written, valid until the scanner moves on. Its form is
  // checked against JSON's grammar.
  std::string_view number();
  // After blanks: true or false.
  bool boolean();
  // Fails unless only blanks are left.
  void expectEnd();

  // For a reader's fast path over a value in the form it is usually written: after
  // blanks, up to `count` bytes as they stand (fewer only at the end of the file), valid
  // until the scanner moves on; `skip` then takes the first `taken` of them.
  std::string_view lookahead(std::size_t count) {
    skipBlanks();
    ensure(count);
    return {buffer_.data() + pos_, std::min(count, end_ - pos_)};
  }
  void skip(std::size_t taken) { pos_ += taken; }

  // Throws DrawingFileError "<source>: line L, column C: syntax error: <what>, found
  // <excerpt of what stands here>".
  [[noreturn]] void syntaxError(const std::string& what);
  // The same at the start of the value just read (for numbers out of range).
  [[noreturn]] void errorAtToken(const std::string& what);

  const std::string& sourceName() const { return source_; }
  // "line L, column C" of the start of the value just read.
  std::string tokenPlace() const { return place(tokenStart_); }

 private:
  // Makes at least `count` bytes available from `pos_` unless the source ends first;
  // returns whether they are. Nearly always they are at hand already.
  bool ensure(std::size_t count) { return end_ - pos_ >= count || refill(count); }
  bool refill(std::size_t count);
  // Inline for the usual case, a token right here; blanks and the buffer's end below.
  void skipBlanks() {
    if (pos_ < end_ && static_cast<unsigned char>(buffer_[pos_]) > ' ') {
      tokenStart_ = pos_;
      return;
    }
    skipBlanksAndRefill();
  }
  void skipBlanksAndRefill();
  // Line and column of a buffer offset.
  std::string place(std::size_t offset) const;
  [[noreturn]] void failAt(std::size_t offset, const std::string& what);
  void appendEscape(std::string& out);

  Source read_;
  std::string source_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;         // the next byte to look at
  std::size_t end_ = 0;         // the end of the bytes read
  bool atEnd_ = false;          // the source has nothing more
  std::size_t tokenStart_ = 0;  // where the value being read starts
  // Lines and characters of everything before the buffer's start.
  std::size_t lineBefore_ = 1;
  std::size_t columnBefore_ = 1;
};

}  // namespace cad
