// The shortest decimal text that reads back as exactly the same double, as
// std::to_chars writes it without a format, with a quick way for the numbers drawings
// are mostly made of.
#pragma once

namespace cad {

// Room enough for any double written by writeShortest.
constexpr int kShortestDecimalRoom = 32;

// Writes v into [first, first + kShortestDecimalRoom) and returns the end, the very
// text std::to_chars(first, last, v) writes. Whole hundredths below 10^12 (millimetres
// with at most two decimals, whole drawing units) are written from their digits at
// once; any other number by the general search.
char* writeShortest(char* first, double v);

}  // namespace cad
