/*
 * Renders numbers, colours and strings as SVG text; escaped walks each string one UTF-8 sequence
 * at a time, so only single-byte characters are escaped or dropped.
 */
#include "common/files/svg/svg_markup.h"

#include <charconv>
#include <cstdio>

#include "common/text/utf8.h"

namespace cad::svg {

std::string number(double value) {
  char buffer[400];  // fixed notation of the largest double needs 309 digits
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  if (error != std::errc{}) return "0";
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    // Zeros are trimmed only when a point is present, so "100" keeps its zeros: 12.5000 becomes
    // "12.5" and 3.0000 becomes "3".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -0.00001 prints as "-0.0000", which trims to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string color(const Color& value) {
  // Seven characters of "#rrggbb" plus the terminator.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", unsigned{value.red}, unsigned{value.green},
                unsigned{value.blue});
  return buffer;
}

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = validUtf8Length(text, i);
    // Each malformed byte becomes its own U+FFFD.
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
    // Multi-byte sequences need no escaping and are copied whole.
    if (length > 1) {
      out.append(text, i, length);
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '\'') {
      out += "&apos;";
    } else if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
      out += c;
    }
    i += length;
  }
  return out;
}

}  // namespace cad::svg
