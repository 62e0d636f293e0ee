#include "common/numbers/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/numbers/integer_conversion.h"
#include "common/numbers/number_format.h"

namespace cad {
namespace {

constexpr int kMaxDecimals = 400;

// Reads back a text formatPattern made; from_chars does not depend on the C locale, so
// the '.' is read as the decimal point whatever locale a toolkit may have set.
double ReadBack(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) throw std::logic_error("RoundTo: cannot read back \"" + text + "\"");
  (void)end;
  return value;
}

}  // namespace

double RoundTo(double v, double n) {
  if (!std::isfinite(v)) return v;
  if (std::isnan(n)) throw std::invalid_argument("RoundTo: count of decimals is NaN");
  // Beyond 400 decimals the 15-digit text of any double is shown in full, so larger
  // counts give the same number; any negative count gives the pattern "###0.".
  const double clamped = std::clamp(n, -1.0, static_cast<double>(kMaxDecimals));
  return ReadBack(formatFixed(v, toInt32(clamped).value()));
}

double RoundToWhole(double v) {
  const double a = std::fabs(v);
  if (!(a < 2147483648.0)) throw std::out_of_range("RoundToWhole: value out of range");
  const std::string text = formatGeneral(a);
  // In the domain, exponent form only arises below 1e-4: integer part 0, no rounding up.
  if (text.find('E') != std::string::npos) return 0;
  // The integer part and the first decimal are both read from the text, so a value whose
  // 15-digit text carries into the integer part (2.9999999999999996 is "3") rounds by
  // its text.
  const std::size_t point = text.find('.');
  const std::string integerText = text.substr(0, point);
  double i = 0;
  std::from_chars(integerText.data(), integerText.data() + integerText.size(), i);
  const char d = point == std::string::npos ? '0' : text[point + 1];
  if (d >= '5') i += 1;
  if (i == 0) return 0;
  return v < 0 ? -i : i;
}

}  // namespace cad
