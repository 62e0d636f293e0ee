#include "bar_schedule/decimal_rounding.h"

#include <cmath>

#include "common/numbers/number_format.h"

namespace morvik {

namespace {

// The first digit after the decimal point of f's 15-significant-digit text; a text in
// exponent form stands for a fraction below 0.0001, whose first digit is 0.
int FirstFractionDigit(double f) {
  if (f == 0) return 0;
  const std::string text = cad::formatGeneral(f);
  if (text.find('E') != std::string::npos) return 0;
  const std::size_t point = text.find('.');
  if (point == std::string::npos || point + 1 >= text.size()) return 0;
  return text[point + 1] - '0';
}

}  // namespace

double RoundHalfUp(double value, int digits) {
  const double s = value * std::pow(10.0, digits);
  double t = std::trunc(s);
  // The direction follows the sign of s, not of t: -0.5 truncates to 0 and must
  // still round away from zero, to -1.
  if (FirstFractionDigit(s - t) >= 5) t += s < 0 ? -1 : 1;
  return t * std::pow(10.0, -digits);
}

std::string FormatDecimals(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  // nearbyint rounds halves to even in the default rounding mode.
  const double rounded = std::nearbyint(value * scale) / scale;
  return cad::formatFixed(rounded, digits);
}

}  // namespace morvik
