#include "common/files/dxf/dxf_code_page_guess.h"

#include <array>
#include <optional>
#include <vector>

#include "common/files/dxf/dxf_code_page.h"

namespace cad::dxf {

namespace {

// The code points of a UTF-8 text (well-formed).
std::vector<char32_t> codePoints(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? c : c & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) value = (value << 6) | (utf8[i + k] & 0x3F);
    out.push_back(value);
    i += length;
  }
  return out;
}

bool asciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool latinLetter(char32_t c) { return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7; }
bool halfwidthKana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
bool japanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF01 && c <= 0xFF5E) || (c >= 0x2460 && c <= 0x24FF) || (c >= 0x2160 && c <= 0x217F) ||
         (c >= 0x3300 && c <= 0x33FF);
}
// Signs a drawing's texts use: degrees, plus-minus, powers, micro, times, dashes,
// quotes, the euro, degrees Celsius, diameters.
bool commonSign(char32_t c) {
  static constexpr std::array<char32_t, 14> kSigns{0xA7, 0xA9, 0xAE, 0xB0, 0xB1, 0xB2, 0xB3,
                                                   0xB5, 0xD7, 0xF7, 0x20AC, 0x2103, 0x2205, 0x3A6};
  for (char32_t s : kSigns) {
    if (c == s) return true;
  }
  return (c >= 0x2010 && c <= 0x2026);
}

struct Candidate {
  const char* iconv;
  const char* label;
  std::optional<std::string> text;  // the lines decoded, when valid
  int score = 0;
};

}  // namespace

int plausibility(std::string_view utf8) {
  const std::vector<char32_t> c = codePoints(utf8);
  int score = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] < 0x80) continue;
    const char32_t before = i > 0 ? c[i - 1] : U' ';
    const char32_t after = i + 1 < c.size() ? c[i + 1] : U' ';
    // Japanese next to lower-case Latin letters is what Latin text read in CP932 makes.
    const bool byLower = (before >= 'a' && before <= 'z') || (after >= 'a' && after <= 'z');
    if (japanese(c[i])) {
      score += byLower ? 0 : 3;
    } else if (halfwidthKana(c[i])) {
      score += byLower ? 0 : halfwidthKana(before) || halfwidthKana(after) ? 2 : 1;
    } else if (latinLetter(c[i])) {
      const bool inWord = asciiLetter(before) || asciiLetter(after) || latinLetter(before) || latinLetter(after);
      score += inWord ? 2 : 1;
    } else if (commonSign(c[i])) {
      score += asciiLetter(before) && asciiLetter(after) ? -1 : 1;
    } else {
      score -= 2;  // controls, rare letters and signs: what a wrong code page makes
    }
  }
  return score;
}

CodePageGuess guessCodePage(std::string_view bytes) {
  // The lines with bytes above 0x7F; all of them, as each must be valid.
  std::string lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    if (!isAscii(line)) {
      lines.append(line);
      lines += '\n';
    }
    start = end + 1;
  }
  // In the order a tie is decided in.
  std::array<Candidate, 3> candidates{{{"UTF-8", "UTF-8", {}, 0},
                                       {"CP1252", "Windows-1252", {}, 0},
                                       {kCp932, "CP932 (Windows' Shift_JIS)", {}, 0}}};
  for (Candidate& c : candidates) {
    if (std::string_view(c.iconv) == "UTF-8") {
      if (firstInvalidUtf8(lines) == std::string::npos) c.text = lines;
    } else {
      try {
        c.text = toUtf8(lines, c.iconv);
      } catch (const ConversionError&) {
      }
    }
    if (!c.text) continue;
    c.score = plausibility(*c.text);
    // Text of another encoding is seldom valid UTF-8 by chance: each character read
    // from a sequence of several bytes counts for UTF-8.
    if (std::string_view(c.iconv) == "UTF-8") {
      for (char byte : *c.text) c.score += (static_cast<unsigned char>(byte) & 0xC0) == 0xC0 ? 2 : 0;
    }
  }
  // The first valid one with the best score.
  const Candidate* best = nullptr;
  std::vector<const Candidate*> valid;
  for (const Candidate& c : candidates) {
    if (!c.text) continue;
    valid.push_back(&c);
    if (best == nullptr || c.score > best->score) best = &c;
  }
  if (best == nullptr) return {kCp932, "they are valid in none of UTF-8, CP932 and Windows-1252"};
  auto sample = [](const std::string& text) {
    std::string first = text.substr(0, text.find('\n'));
    const std::vector<char32_t> points = codePoints(first);
    if (points.size() > 30) {
      std::size_t cut = 0;
      for (std::size_t k = 0; k < 30; ++k) {
        const auto c = static_cast<unsigned char>(first[cut]);
        cut += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      }
      first = first.substr(0, cut) + "...";
    }
    return "\"" + first + "\"";
  };
  std::string reason;
  if (valid.size() == 1) {
    reason = "the only one of UTF-8, CP932 and Windows-1252 they are valid in (" + sample(*best->text) + ")";
  } else {
    reason = "of those they are valid in, the one they read best in (" + sample(*best->text) + "; as";
    bool firstOther = true;
    for (const Candidate* c : valid) {
      if (c == best) continue;
      reason += std::string(firstOther ? " " : ", as ") + c->label + " " + sample(*c->text);
      firstOther = false;
    }
    reason += ")";
  }
  return {best->iconv, std::string(best->label) + ", " + reason};
}

}  // namespace cad::dxf
