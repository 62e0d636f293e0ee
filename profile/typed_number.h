// Reading what the user typed into an elevation or DL box: blank, a number read
// leniently (its leading numeric part; anything else counts as 0), or out of range.
#pragma once

#include <string>

namespace dunmark {

// Elevations and the DL are metres within ±kLargestElevation; the profile draws them
// times 1000 in drawing units, and the step between two of them must fit 32 bits.
inline constexpr double kLargestElevation = 1000000;

struct TypedNumber {
  enum class Kind { Empty, Number, OutOfRange };
  Kind kind = Kind::Empty;
  double value = 0;  // for Number
};

// Empty for a box holding nothing but blanks; OutOfRange for a number beyond
// ±kLargestElevation (or too large to read at all); otherwise its number.
TypedNumber ReadTypedNumber(const std::string& text);

}  // namespace dunmark
