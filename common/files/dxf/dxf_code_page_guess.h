// The code page of a DXF file that names none: UTF-8, CP932 or Windows-1252, decided
// by which of them its texts are valid in and, among those, which reads as plausible
// text (Japanese, runs of half-width kana, Latin letters within words) rather than
// rare characters.
#pragma once

#include <string>
#include <string_view>

namespace cad::dxf {

struct CodePageGuess {
  std::string iconv;   // the encoding taken, as iconv names it ("UTF-8", "CP932", "CP1252")
  std::string reason;  // why, for a warning: the candidates and how the texts read in them
};

// Guesses from the lines of `bytes` that hold bytes above 0x7F. Throws nothing; when the
// texts are valid in none of the three, the guess is CP932 (and reading fails there).
CodePageGuess guessCodePage(std::string_view bytes);

// How well a UTF-8 text reads as text of the languages DXF files are written in:
// Japanese and Latin letters count for it, rare and control characters against it.
int plausibility(std::string_view utf8);

}  // namespace cad::dxf
