/*
 * Renders the pieces of SVG markup: `number` writes a double in fixed notation with at most four
 * decimals and no trailing zeros, `color` writes an `#rrggbb` colour, and `escaped` makes text fit
 * for XML. `escaped` uses `sequenceLength` to copy well-formed UTF-8 sequences whole and to
 * replace each malformed byte.
 */
#include "common/files/svg_markup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace cad::svg {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0 when it is malformed.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // A byte below 0x80 is ASCII and stands alone.
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the allowed range of the second byte
  // Leads 0x80 to 0xC1 and 0xF5 to 0xFF fall to the final branch and are rejected; 0xC0 and 0xC1
  // could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The size test runs first, so `byte` never reads past the end. For example, E0 80 80 is
  // rejected because 0x80 is below the narrowed low of 0xA0.
  if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string number(double value) {
  char buffer[400];  // fixed notation of the largest double needs 309 digits
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  // On any conversion failure the result is "0".
  if (error != std::errc{}) return "0";
  std::string text(buffer, end);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string color(const Color& value) {
  char buffer[8];
  // Components outside 0..255 are clamped: 300 gives ff and -5 gives 00. The buffer holds the
  // seven characters and the NUL.
  const auto component = [](int c) { return static_cast<unsigned>(std::clamp(c, 0, 255)); };
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", component(value.red),
                component(value.green), component(value.blue));
  return buffer;
}

std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t length = sequenceLength(text, i);
    // Only the one bad byte is skipped, so decoding picks up again at the next byte.
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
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
