#include "common/drawing/text_box.h"

#include <cstdint>

#include "common/geometry/rotation.h"

namespace cad {

namespace {

// Decodes one UTF-8 character at `i` and advances `i`; a malformed byte stands
// for itself so that a broken text still gets a width.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t extra = 0;
  char32_t cp = lead;
  if (lead >= 0xF0 && lead < 0xF8) {
    extra = 3;
    cp = lead & 0x07u;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xC0 && lead < 0xE0) {
    extra = 1;
    cp = lead & 0x1Fu;
  }
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return lead;
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0u) != 0x80u) {
      ++i;
      return lead;
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  i += extra + 1;
  return cp;
}

// East Asian wide and full-width characters: CJK ideographs and symbols, kana,
// Hangul, full-width forms. Half-width katakana (U+FF61..U+FF9F) stay narrow.
bool isFullWidth(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
      {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  for (const Range& r : kWide) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

}  // namespace

double textCells(const std::string& utf8) {
  double cells = 0;
  for (std::size_t i = 0; i < utf8.size();) cells += isFullWidth(nextCodePoint(utf8, i)) ? 2 : 1;
  return cells;
}

// A full-width character is as wide as the size's width value, a half-width one half that.
TextMetrics fixedTextMetrics(const FixedText& text, double scale) {
  return {text.size.height * scale, text.size.width * scale / 2};
}

TextMetrics scalableTextMetrics(const ScalableText& text) {
  return {text.size.height, text.size.width / 2};
}

std::array<Point, 4> textBox(const std::string& text, Point at, double angle, int origin,
                             TextMetrics metrics) {
  // Codes outside 0..8 are read as 0 (bottom-left), the host's default placement.
  if (origin < 0 || origin > 8) origin = 0;
  const double width = textCells(text) * metrics.cellWidth;
  const double height = metrics.height;
  const double left = at.x - (origin % 3) * width / 2;
  const double bottom = at.y - (origin / 3) * height / 2;
  const std::array<Point, 4> upright{Point{left, bottom}, Point{left + width, bottom},
                                     Point{left + width, bottom + height},
                                     Point{left, bottom + height}};
  std::array<Point, 4> box;
  for (std::size_t k = 0; k < 4; ++k) box[k] = rotateAbout(upright[k], at, angle);
  return box;
}

}  // namespace cad
