/*
 * Holds the tag layer under the DXF reader and writer. TagReader walks the text two lines at a
 * time and hands out tags whose values are views into that text. It turns values into numbers or
 * handles, throwing DrawingFileError with the source and line when one does not fit. valueKindOf
 * classes group codes, and the free functions convert handles and caret escapes. TagWriter writes
 * tags back, escaping texts and, when cp932_ is set, recoding non-ASCII texts from UTF-8.
 */
#include "common/files/dxf/dxf_tags.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "common/drawing/drawing_file_error.h"
#include "common/files/dxf/dxf_code_page.h"

namespace cad::dxf {

// Ranges are tested in rising order, each test covering what the earlier ones left. For example,
// 62 passes 59 and stops at 79 (integer), 330 stops at 369 (handle), and 103 falls to 109
// (unknown).
ValueKind valueKindOf(int code) {
  if (code < 0) return ValueKind::kText;
  if (code <= 4) return ValueKind::kText;
  if (code == 5) return ValueKind::kHandle;
  if (code <= 9) return ValueKind::kText;
  if (code <= 59) return ValueKind::kReal;
  if (code <= 79) return ValueKind::kInteger;
  if (code <= 89) return ValueKind::kUnknown;
  if (code <= 99) return ValueKind::kInteger;
  if (code <= 102) return ValueKind::kText;
  if (code == 105) return ValueKind::kHandle;
  if (code <= 109) return ValueKind::kUnknown;
  if (code <= 149) return ValueKind::kReal;
  if (code <= 159) return ValueKind::kUnknown;
  if (code <= 179) return ValueKind::kInteger;
  if (code <= 209) return ValueKind::kUnknown;
  if (code <= 239) return ValueKind::kReal;
  if (code <= 269) return ValueKind::kUnknown;
  if (code <= 299) return ValueKind::kInteger;
  if (code <= 309) return ValueKind::kText;
  if (code <= 319) return ValueKind::kBinary;
  if (code <= 369) return ValueKind::kHandle;
  if (code <= 389) return ValueKind::kInteger;
  if (code <= 399) return ValueKind::kHandle;
  if (code <= 409) return ValueKind::kInteger;
  if (code <= 419) return ValueKind::kText;
  if (code <= 429) return ValueKind::kInteger;
  if (code <= 439) return ValueKind::kText;
  if (code <= 459) return ValueKind::kInteger;
  if (code <= 469) return ValueKind::kReal;
  if (code <= 479) return ValueKind::kText;
  if (code <= 481) return ValueKind::kHandle;
  if (code == 999) return ValueKind::kText;
  if (code < 1000) return ValueKind::kUnknown;
  if (code <= 1003) return ValueKind::kText;
  if (code == 1004) return ValueKind::kBinary;
  if (code == 1005) return ValueKind::kHandle;
  if (code <= 1009) return ValueKind::kText;
  if (code <= 1059) return ValueKind::kReal;
  if (code <= 1071) return ValueKind::kInteger;
  return ValueKind::kUnknown;
}

namespace {

// Strips spaces and tabs on both sides and a CR at the end, so CRLF line ends and padded codes
// such as "  0" read cleanly.
std::string_view trimmed(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) {
    value.remove_suffix(1);
  }
  return value;
}

std::string shown(std::string_view value) {
  constexpr std::size_t kLongest = 40;
  std::string out = "\"";
  out += value.substr(0, kLongest);
  if (value.size() > kLongest) out += "...";
  return out + "\"";
}

}  // namespace

void TagReader::fail(std::size_t line, const std::string& what) const {
  throw DrawingFileError(source_ + ": line " + std::to_string(line) + ": " + what);
}

// Reads the code line and the value line after pos_. line_ counts code lines, so it grows by two
// per tag. The value keeps its leading and inner blanks and loses only one CR at its end.
bool TagReader::next(Tag& tag) {
  if (pos_ >= text_.size()) return false;
  const char* base = text_.data();
  const std::size_t size = text_.size();
  const void* codeEnd = std::memchr(base + pos_, '\n', size - pos_);
  if (codeEnd == nullptr) {
    // A last group code without its line end, or stray blanks at the very end.
    if (trimmed(text_.substr(pos_)).empty()) {
      pos_ = size;
      return false;
    }
    fail(line_, "the file ends after a group code, without its value");
  }
  const std::size_t codeStop = static_cast<const char*>(codeEnd) - base;
  std::string_view codeText = trimmed(text_.substr(pos_, codeStop - pos_));
  // Only a blank line that ends the text counts as the end; a blank line elsewhere fails below as
  // a group code.
  if (codeText.empty() && codeStop + 1 >= size) {
    pos_ = size;
    return false;  // an empty last line
  }
  int code = 0;
  const auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
  if (error != std::errc{} || end != codeText.data() + codeText.size()) {
    fail(line_, "expected a group code (a whole number), found " + shown(codeText));
  }
  std::size_t valueStart = codeStop + 1;
  if (valueStart > size || (valueStart == size)) {
    fail(line_, "the file ends after group code " + std::to_string(code) + ", without its value");
  }
  const void* valueEnd = std::memchr(base + valueStart, '\n', size - valueStart);
  const std::size_t valueStop = valueEnd == nullptr ? size : static_cast<const char*>(valueEnd) - base;
  std::string_view value = text_.substr(valueStart, valueStop - valueStart);
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  tag.code = code;
  tag.value = value;
  tag.line = line_;
  line_ += 2;
  pos_ = valueEnd == nullptr ? size : valueStop + 1;
  return true;
}

// Restores pos_ and line_, so next reads the same tag again. A malformed tag still throws here.
std::optional<Tag> TagReader::peek() {
  const std::size_t pos = pos_;
  const std::size_t line = line_;
  Tag tag;
  const bool found = next(tag);
  pos_ = pos;
  line_ = line;
  if (!found) return std::nullopt;
  return tag;
}

double TagReader::real(const Tag& tag) const {
  const double value = anyReal(tag);
  if (!std::isfinite(value)) {
    fail(tag.line, "group code " + std::to_string(tag.code) + " expects a finite number, found " +
                       shown(tag.value));
  }
  return value;
}

// from_chars accepts "inf" and "nan", so real checks that the result is finite; a leading '+' is
// skipped by hand. Example: " +1.5" gives 1.5, while "1e400" is out of range and fails.
double TagReader::anyReal(const Tag& tag) const {
  const std::string_view text = trimmed(tag.value);
  double value = 0;
  const char* begin = text.data();
  if (!text.empty() && *begin == '+') ++begin;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    fail(tag.line, "group code " + std::to_string(tag.code) + " expects a number, found " +
                       shown(tag.value));
  }
  return value;
}

std::int64_t TagReader::integer(const Tag& tag) const {
  const std::string_view text = trimmed(tag.value);
  std::int64_t value = 0;
  const char* begin = text.data();
  if (!text.empty() && *begin == '+') ++begin;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    fail(tag.line, "group code " + std::to_string(tag.code) + " expects a whole number, found " +
                       shown(tag.value));
  }
  return value;
}

std::uint64_t TagReader::handle(const Tag& tag) const {
  const auto value = parseHandle(trimmed(tag.value));
  if (!value) {
    fail(tag.line, "group code " + std::to_string(tag.code) + " expects a handle, found " +
                       shown(tag.value));
  }
  return *value;
}

// An empty value reads as handle 0. More than 16 hex digits cannot fit in 64 bits and gives
// nullopt. Otherwise every character must be a hex digit of either case: "1A" gives 26, while a
// sign or a "0x" prefix gives nullopt.
std::optional<std::uint64_t> parseHandle(std::string_view value) {
  if (value.empty()) return 0;
  if (value.size() > 16) return std::nullopt;
  std::uint64_t handle = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), handle, 16);
  if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return handle;
}

// to_chars writes lowercase hex, which is turned to uppercase here, so 26 becomes "1A". Twenty
// bytes hold the 16 digits of the largest value.
std::string handleText(std::uint64_t handle) {
  char buffer[20];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, handle, 16);
  std::string out(buffer, end);
  for (char& c : out) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
  }
  return out;
}

// Undoes caret escapes. "^ " gives '^', and '^' before '@' to '_' gives that character minus 0x40,
// so "^J" (0x4A) gives 0x0A, a line feed. Any other caret, including one at the end, is kept.
std::string decodeCarets(std::string_view value) {
  if (value.find('^') == std::string_view::npos) return std::string(value);
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '^' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (next == ' ') {
        out += '^';
        ++i;
        continue;
      }
      if (next >= '@' && next <= '_') {
        out += static_cast<char>(next - '@');
        ++i;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

// Right-aligns the code in three columns, so 0 is written "  0" and 62 " 62"; four-digit codes get
// no padding.
void TagWriter::codeLine(int code) {
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, code);
  const std::size_t length = static_cast<std::size_t>(end - buffer);
  if (length < 3) out_.write("   ", static_cast<std::streamsize>(3 - length));
  out_.write(buffer, static_cast<std::streamsize>(length));
  out_.put('\n');
}

void TagWriter::raw(int code, std::string_view value) {
  codeLine(code);
  out_.write(value.data(), static_cast<std::streamsize>(value.size()));
  out_.put('\n');
}

// A text of printable ASCII without '^' is written as it is. Otherwise a control character becomes
// a caret pair (a line feed becomes "^J") and '^' becomes "^ ", the inverse of decodeCarets. Bytes
// from 0x80 on pass through to carried for recoding.
void TagWriter::text(int code, std::string_view value) {
  bool plain = true;
  for (char c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '^' || static_cast<unsigned char>(c) >= 0x80) {
      plain = false;
      break;
    }
  }
  if (plain) return raw(code, value);
  std::string escaped;
  escaped.reserve(value.size() + 8);
  for (char c : value) {
    if (static_cast<unsigned char>(c) < 0x20) {
      escaped += '^';
      escaped += static_cast<char>(c + '@');
    } else if (c == '^') {
      escaped += "^ ";
    } else {
      escaped += c;
    }
  }
  carried(code, escaped);
}

void TagWriter::carried(int code, std::string_view value) {
  if (code < -5 || code > 1071) return;  // not one of DXF's: no reader could take it
  const ValueKind kind = valueKindOf(code);
  // Only codes of text or unknown kind with non-ASCII values are recoded; everything else goes out
  // as its UTF-8 bytes.
  if (!cp932_ || (kind != ValueKind::kText && kind != ValueKind::kUnknown) || isAscii(value)) {
    return raw(code, value);
  }
  std::string encoded;
  try {
    encoded = fromUtf8(value, kCp932);
  } catch (const ConversionError& e) {
    // Name the character: the UTF-8 sequence that starts where the conversion stopped.
    std::size_t end = e.offset + 1;
    while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) ++end;
    // The failing character runs from e.offset over the continuation bytes (10xxxxxx) that follow,
    // so a three-byte character gives a three-byte slice. The message shows the whole text with
    // its caret escapes undone.
    throw ConversionError("the text \"" + decodeCarets(value) + "\" has \"" +
                              std::string(value.substr(e.offset, end - e.offset)) + "\", which code page " +
                              kCp932 + " cannot hold",
                          e.offset);
  }
  raw(code, encoded);
}

void TagWriter::real(int code, double value) {
  char buffer[40];
  // Two bytes are kept free for the ".0" added below. A shortest round-trip result without '.', an
  // exponent, "inf" or "nan" is a whole number, so 3.0 written as "3" becomes "3.0", while 1e20
  // stays "1e+20".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 2, value);
  std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
  if (written.find_first_of(".eni") == std::string_view::npos) {
    *end++ = '.';
    *end++ = '0';
  }
  raw(code, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void TagWriter::integer(int code, std::int64_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  raw(code, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void TagWriter::handle(int code, std::uint64_t value) { raw(code, handleText(value)); }

}  // namespace cad::dxf
