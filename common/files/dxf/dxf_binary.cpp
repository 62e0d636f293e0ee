/*
 * Turns a binary DXF file into the text form of the same tags, one group-code line then one value
 * line per tag, so that the text reader can take it. kindOf picks the binary width of each value
 * from its group code. little reads that value, and number writes it in decimal. binaryDxfAsText
 * walks the bytes once after the sentinel, with a bounds check before each read.
 */
#include "common/files/dxf/dxf_binary.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "common/drawing/drawing_file_error.h"

namespace cad::dxf {

namespace {

// How a value is stored after its group code; each kind fixes how many bytes are read and how they
// are written.
enum class Binary { kText, kInt16, kInt32, kInt64, kDouble, kByte, kChunk };

// Group-code ranges are tested in this order, and any code not listed is text; for example 10
// gives kDouble, 70 gives kInt16, 1004 gives kChunk and 8 gives kText.
Binary kindOf(int code) {
  auto in = [code](int from, int to) { return code >= from && code <= to; };
  if (in(310, 319) || code == 1004) return Binary::kChunk;
  if (in(290, 299)) return Binary::kByte;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070)) {
    return Binary::kInt16;
  }
  if (in(90, 99) || in(420, 459) || code == 1071) return Binary::kInt32;
  if (in(160, 169)) return Binary::kInt64;
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return Binary::kDouble;
  return Binary::kText;
}

template <class T>
T little(const unsigned char* at) {
  T value{};
  unsigned char ordered[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) ordered[i] = at[i];  // files are little-endian, as this machine
  std::memcpy(&value, ordered, sizeof(T));
  return value;
}

template <class T>
void number(std::string& out, T value) {
  char buffer[40];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

}  // namespace

bool isBinaryDxf(std::string_view bytes) { return bytes.substr(0, kBinaryDxfSentinel.size()) == kBinaryDxfSentinel; }

std::string binaryDxfAsText(std::string_view bytes, const std::string& source) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // Versions before R13 give a group code one byte (255 and two more for larger
  // codes); later ones two. The first tag, 0 "SECTION", tells which.
  std::size_t at = kBinaryDxfSentinel.size();
  // The first tag has code 0, so in the two-byte form both bytes after the sentinel are zero,
  // while the one-byte form has a zero followed by the 'S' of SECTION.
  const bool wide = at + 1 < size && data[at] == 0 && data[at + 1] == 0;
  std::string out;
  out.reserve(size * 2);
  std::size_t tag = 0;
  // Throws before any read that would pass the end; `tag` counts from 1, so the message names the
  // tag that is cut short.
  auto need = [&](std::size_t n) {
    if (at + n > size) {
      throw DrawingFileError(source + ": a binary DXF file that ends inside its tag " + std::to_string(tag));
    }
  };
  while (at < size) {
    ++tag;
    int code = 0;
    if (wide) {
      need(2);
      code = little<std::int16_t>(data + at);
      at += 2;
    } else {
      need(1);
      code = data[at++];
      // A one-byte code of 255 is an escape: the real code follows in two bytes.
      if (code == 255) {
        need(2);
        code = little<std::int16_t>(data + at);
        at += 2;
      }
    }
    number(out, code);
    out += '\n';
    switch (kindOf(code)) {
      case Binary::kInt16: need(2); number(out, little<std::int16_t>(data + at)); at += 2; break;
      case Binary::kInt32: need(4); number(out, little<std::int32_t>(data + at)); at += 4; break;
      case Binary::kInt64: need(8); number(out, little<std::int64_t>(data + at)); at += 8; break;
      case Binary::kDouble: {
        need(8);
        const double value = little<double>(data + at);
        at += 8;
        number(out, value);
        break;
      }
      case Binary::kByte: need(1); number(out, static_cast<int>(data[at])); at += 1; break;
      case Binary::kChunk: {
        need(1);
        // The chunk length is a single byte, so a chunk holds at most 255 bytes; each byte becomes
        // two upper-case hex digits, for example 0x3F gives "3F".
        const std::size_t length = data[at++];
        need(length);
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < length; ++i) {
          out += kHex[data[at + i] >> 4];
          out += kHex[data[at + i] & 15];
        }
        at += length;
        break;
      }
      case Binary::kText: {
        const void* end = std::memchr(data + at, 0, size - at);
        // With no terminating zero the text would run to the end, and this call then always
        // throws.
        if (end == nullptr) need(size - at + 1);
        const std::size_t stop = static_cast<const unsigned char*>(end) - data;
        for (std::size_t i = at; i < stop; ++i) {
          const char c = static_cast<char>(data[i]);
          // Caret form: '\n' (10) plus '@' (64) gives 'J', written as "^J", and '\r' becomes "^M";
          // a literal caret becomes "^ " so that it cannot be read as an escape.
          if (c == '\n' || c == '\r') {
            out += '^';
            out += static_cast<char>(c + '@');
          } else if (c == '^') {
            out += "^ ";
          } else {
            out += c;
          }
        }
        // Moves past the terminating zero byte.
        at = stop + 1;
        break;
      }
    }
    // Ends the value line, so each tag yields exactly two lines.
    out += '\n';
  }
  return out;
}

}  // namespace cad::dxf
