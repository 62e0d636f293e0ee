// The DXF file a fuzz input stands for. An input that starts with byte 0xFF has four
// bytes after it (little-endian) giving an offset that moves every handle and pointer
// of the file after them within 1..0x7FFFFFFF, so that the fuzzer tries the largest
// handles as well as the small ones the seeds have; any other input is the file itself.
// The tests replay kept inputs through the same function.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace cad::fuzz {

inline bool isHandleCode(int code) {
  return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
         code == 480 || code == 481 || code == 1005;
}

inline std::string dxfFuzzInput(std::string_view data) {
  if (data.size() < 5 || static_cast<unsigned char>(data[0]) != 0xFF) return std::string(data);
  std::uint32_t offset = 0;
  for (int i = 4; i >= 1; --i) offset = (offset << 8) | static_cast<unsigned char>(data[i]);
  offset &= 0x7FFFFFFF;
  const std::string_view text = data.substr(5);
  std::string out;
  out.reserve(text.size() + 64);
  int code = 0;
  bool codeLine = true;
  bool handleValue = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    std::uint64_t h = 0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + line.size(), h, 16);
    if (!codeLine && handleValue && !line.empty() && error == std::errc{} && stop == line.data() + line.size() &&
        h != 0 && h <= 0x7FFFFFFF) {
      char buffer[16];
      const std::uint64_t moved = (h - 1 + offset) % 0x7FFFFFFF + 1;
      const auto [e, _] = std::to_chars(buffer, buffer + sizeof buffer, moved, 16);
      for (char* c = buffer; c != e; ++c) out += *c >= 'a' ? static_cast<char>(*c - 32) : *c;
    } else {
      out.append(line);
    }
    if (codeLine) {
      std::string_view trimmed = line;
      while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
      while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.remove_suffix(1);
      const auto [c, codeError] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), code);
      handleValue = codeError == std::errc{} && c == trimmed.data() + trimmed.size() && isHandleCode(code);
    }
    codeLine = !codeLine;
    if (last) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace cad::fuzz
