/*
 * Reads JSON tokens from a pull source through one growing buffer, so the whole file is never held
 * at once. pos_ marks the next byte and tokenStart_ the token being read. refill() keeps
 * everything from the earlier of the two and counts the lines and columns of the bytes it drops,
 * so place() can still name where an error stands. peek() classifies the next value by its first
 * byte, and text(), number() and boolean() then consume it, calling ensure() for the bytes they
 * need. Every fault throws DrawingFileError with the source name, line and column.
 */
#include "common/files/native/json_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/drawing/drawing_file_error.h"
#include "common/text/excerpt.h"
#include "common/text/utf8.h"

namespace cad {

namespace {

// The buffer starts small, for the many small files, and grows to its full size as a
// large file keeps it busy.
constexpr std::size_t kFirstBufferSize = 1 << 16;
constexpr std::size_t kBufferSize = 1 << 20;
// Longer than any number a writer would write (a double's exact decimal expansion has
// at most 767 digits), so that a run of digits cannot make the buffer grow unbounded.
constexpr std::size_t kLongestNumber = 1100;
// What a syntax error quotes is cut to an excerpt; this many bytes are enough for it.
constexpr std::size_t kQuotedBytes = 4 * kExcerptCharacters + 4;

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Encodes a code point as one to four UTF-8 bytes; e.g. 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Returns -1 for a non-hex character, which hex4 passes on as a failure.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

JsonScanner::JsonScanner(Source source, std::string sourceName)
    : read_(std::move(source)), source_(std::move(sourceName)), buffer_(kFirstBufferSize) {
  // A byte-order mark is no character of the text.
  if (ensure(3) && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) {
    // The mark's three bytes count as one character when columns are counted, so starting from 0
    // puts the first character after it at column 1.
    pos_ = 3;
    columnBefore_ = 0;
  }
}

bool JsonScanner::refill(std::size_t count) {
  if (atEnd_) return false;
  // Drop what lies before both the place and the token being read, counting its lines.
  const std::size_t keep = std::min(pos_, tokenStart_);
  if (keep > 0) {
    const char* begin = buffer_.data();
    const char* end = begin + keep;
    // Line breaks found by memchr, which looks at many bytes a step.
    std::size_t breaks = 0;
    const char* from = begin;
    while (const void* next = std::memchr(from, '\n', static_cast<std::size_t>(end - from))) {
      ++breaks;
      from = static_cast<const char*>(next) + 1;
    }
    if (breaks > 0) {
      lineBefore_ += breaks;
      // After a break the column restarts, and only the bytes after the last break add to it.
      columnBefore_ = 1;
    }
    columnBefore_ += static_cast<std::size_t>(
        std::count_if(from, end, [](char c) { return !isContinuation(c); }));
    std::memmove(buffer_.data(), buffer_.data() + keep, end_ - keep);
    end_ -= keep;
    pos_ -= keep;
    tokenStart_ -= keep;
  }
  // While below kBufferSize the buffer doubles on each refill, e.g. 64 KiB, 128 KiB and so on up
  // to 1 MiB; a request reaching past the buffer grows it to pos_ + count.
  std::size_t wanted = std::max(buffer_.size(), pos_ + count);
  if (buffer_.size() < kBufferSize) {
    wanted = std::max(wanted, std::min(2 * buffer_.size(), kBufferSize));
  }
  if (wanted > buffer_.size()) buffer_.resize(wanted);
  // Reads until count bytes lie past pos_; a read of 0 marks the end for good, and later calls
  // return false at once.
  while (end_ - pos_ < count) {
    const std::size_t got = read_(buffer_.data() + end_, buffer_.size() - end_);
    if (got == 0) {
      atEnd_ = true;
      return false;
    }
    end_ += got;
  }
  return true;
}

void JsonScanner::skipBlanksAndRefill() {
  for (;;) {
    while (pos_ < end_ && isBlank(buffer_[pos_])) ++pos_;
    tokenStart_ = pos_;  // nothing before the blanks' end is needed any more
    if (pos_ < end_ || !ensure(1)) return;
  }
}

std::string JsonScanner::place(std::size_t offset) const {
  std::size_t line = lineBefore_;
  std::size_t column = columnBefore_;
  // lineBefore_ and columnBefore_ describe buffer_[0], so counting starts at the buffer's front,
  // not at pos_.
  for (std::size_t i = 0; i < offset && i < end_; ++i) {
    if (buffer_[i] == '\n') {
      ++line;
      column = 1;
    } else if (!isContinuation(buffer_[i])) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void JsonScanner::failAt(std::size_t offset, const std::string& what) {
  throw DrawingFileError(source_ + ": " + place(offset) + ": " + what);
}

void JsonScanner::syntaxError(const std::string& what) {
  // Keeps the bytes from here through the refill that ensure() may do, so the quote starts at the
  // fault.
  tokenStart_ = pos_;
  ensure(kQuotedBytes);
  std::string found = "the end of the file";
  if (pos_ < end_) {
    std::string_view rest(buffer_.data() + pos_, std::min(end_ - pos_, kQuotedBytes));
    rest = rest.substr(0, rest.find('\n'));
    found = "\"" + excerpt(rest) + "\"";
  }
  failAt(pos_, "syntax error: " + what + ", found " + found);
}

void JsonScanner::errorAtToken(const std::string& what) { failAt(tokenStart_, what); }

JsonKind JsonScanner::peek() {
  skipBlanks();
  if (pos_ == end_) return JsonKind::End;
  tokenStart_ = pos_;
  const char c = buffer_[pos_];
  switch (c) {
    case '{': return JsonKind::Object;
    case '[': return JsonKind::List;
    case '"': return JsonKind::Text;
    case 't': return JsonKind::True;
    case 'f': return JsonKind::False;
    case 'n': return JsonKind::Null;
    // Only the first byte is looked at; 't' is taken as true before boolean() checks the word.
    default: return c == '-' || isDigit(c) ? JsonKind::Number : JsonKind::Other;
  }
}

void JsonScanner::expect(char c, const char* what) {
  if (!take(c)) syntaxError(std::string("expected ") + what);
}

void JsonScanner::text(std::string& out) {
  skipBlanks();
  if (pos_ == end_ || buffer_[pos_] != '"') syntaxError("expected a quoted text");
  ++pos_;
  out.clear();
  for (;;) {
    // Marking each piece as the token lets refill() drop what is already appended, so a long text
    // does not keep growing the buffer.
    tokenStart_ = pos_;
    // A run of plain characters at once.
    std::size_t run = pos_;
    while (run < end_) {
      const auto c = static_cast<unsigned char>(buffer_[run]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++run;
    }
    // Appended before the ensure() below, which may move the buffer.
    out.append(buffer_.data() + pos_, run - pos_);
    pos_ = run;
    if (!ensure(1)) syntaxError("a quoted text is not closed");
    const char c = buffer_[pos_];
    if (c == '"') {
      ++pos_;
      return;
    }
    if (c == '\\') {
      appendEscape(out);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      syntaxError("a control character inside a quoted text (write it as \\n, \\t or \\u00XX)");
    } else {
      ensure(4);
      const std::size_t length =
          validUtf8Length(std::string_view(buffer_.data() + pos_, end_ - pos_), 0);
      if (length == 0) syntaxError("a quoted text that is not valid UTF-8");
      out.append(buffer_.data() + pos_, length);
      pos_ += length;
    }
  }
}

void JsonScanner::appendEscape(std::string& out) {
  ensure(2);
  // '\0' stands for no byte here; it is kept out of strchr, which would otherwise find the
  // terminator.
  const char c = pos_ + 1 < end_ ? buffer_[pos_ + 1] : '\0';
  const char* simple = "\"\\/bfnrt";
  const char* meant = "\"\\/\b\f\n\r\t";
  if (c != '\0' && c != 'u') {
    const char* found = std::strchr(simple, c);
    if (found == nullptr) syntaxError("an unknown escape in a quoted text");
    // The two strings line up by position, e.g. 'n' at index 5 maps to '\n'.
    out += meant[found - simple];
    pos_ += 2;
    return;
  }
  if (c != 'u') syntaxError("an unknown escape in a quoted text");
  // \uXXXX, a surrogate pair as two of them.
  // Offsets count from the backslash, as ensure() may move the buffer.
  const auto hex4 = [this](std::size_t offset) -> long {
    if (!ensure(offset + 4)) return -1;
    long value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const int digit = hexValue(buffer_[pos_ + offset + i]);
      if (digit < 0) return -1;
      value = value * 16 + digit;
    }
    return value;
  };
  const long first = hex4(2);
  if (first < 0) syntaxError("\\u must be followed by four hexadecimal digits");
  if (first >= 0xDC00 && first <= 0xDFFF) syntaxError("a lone low surrogate in a quoted text");
  if (first < 0xD800 || first > 0xDBFF) {
    appendUtf8(out, static_cast<std::uint32_t>(first));
    pos_ += 6;
    return;
  }
  ensure(12);
  const bool paired = pos_ + 8 <= end_ && buffer_[pos_ + 6] == '\\' && buffer_[pos_ + 7] == 'u';
  const long second = paired ? hex4(8) : -1;
  if (second < 0xDC00 || second > 0xDFFF) {
    syntaxError("a high surrogate not followed by a low one in a quoted text");
  }
  appendUtf8(out,
             static_cast<std::uint32_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)));
  pos_ += 12;
}

std::string_view JsonScanner::number() {
  skipBlanks();
  // The longest number allowed and the character after it are at hand at once, so the
  // scan below needs no more reading.
  ensure(kLongestNumber + 1);
  tokenStart_ = pos_;
  const char* const token = buffer_.data() + tokenStart_;
  const char* const end = buffer_.data() + end_;
  const char* p = token;
  const auto digits = [&] {
    const char* const from = p;
    while (p < end && isDigit(*p)) ++p;
    return p != from;
  };
  bool wellFormed = true;
  if (p < end && *p == '-') ++p;
  // A leading zero takes no further digits, so "012" scans as "0" and the 1 is left to the next
  // token.
  if (p < end && *p == '0') {
    ++p;
  } else {
    wellFormed = digits();
  }
  if (wellFormed && p < end && *p == '.') {
    ++p;
    wellFormed = digits();
  }
  if (wellFormed && p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    wellFormed = digits();
  }
  const auto length = static_cast<std::size_t>(p - token);
  if (length > kLongestNumber) {
    errorAtToken("syntax error: a number of more than " + std::to_string(kLongestNumber) + " characters");
  }
  if (!wellFormed || length == 0) {
    // Back to the token's start so the error quotes the whole number; "-" alone is malformed,
    // while an empty scan is no number at all.
    pos_ = tokenStart_;
    syntaxError(length == 0 ? "expected a number" : "a malformed number");
  }
  pos_ = tokenStart_ + length;
  // The view points into buffer_, so it holds only until the next read moves or overwrites those
  // bytes.
  return {token, length};
}

bool JsonScanner::boolean() {
  skipBlanks();
  // "true" needs four bytes and "false" five; fewer bytes at the end of the file fail both tests.
  ensure(5);
  const std::string_view rest(buffer_.data() + pos_, std::min<std::size_t>(end_ - pos_, 5));
  if (rest.substr(0, 4) == "true") {
    pos_ += 4;
    return true;
  }
  if (rest == "false") {
    pos_ += 5;
    return false;
  }
  syntaxError("expected true or false");
}

void JsonScanner::expectEnd() {
  skipBlanks();
  // Only blanks may follow the top-level value.
  if (pos_ != end_) syntaxError("expected the end of the file after the drawing");
}

}  // namespace cad
