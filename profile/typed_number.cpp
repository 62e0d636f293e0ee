/*
 * Sorts a box's text into blank, out of range or a number, as the header describes.
 */
#include "profile/typed_number.h"

#include <cmath>
#include <stdexcept>

#include "common/numbers/leading_number.h"

namespace dunmark {

TypedNumber ReadTypedNumber(const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return {};
  double value = 0;
  try {
    value = cad::leadingNumber(text);
  } catch (const std::out_of_range&) {
    return {TypedNumber::Kind::OutOfRange};
  }
  // The negated comparison also sends NaN and infinity, which fail it, to OutOfRange.
  if (!(std::abs(value) <= kLargestElevation)) return {TypedNumber::Kind::OutOfRange};
  return {TypedNumber::Kind::Number, value};
}

}  // namespace dunmark
