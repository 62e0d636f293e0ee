/*
 * Rounds doubles to whole numbers with halves going to even, and narrows them to 16- or 32-bit
 * signed integers. ToInteger rounds first and checks the rounded value against the type's limits,
 * so the check sees what the cast converts.
 */
#include "common/numbers/integer_conversion.h"

#include <cmath>
#include <limits>

namespace cad {

double roundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double lower = std::floor(v);
  const double fraction = v - lower;  // exact: v and floor(v) are within 1 of each other
  if (fraction < 0.5) return lower;
  if (fraction > 0.5) return lower + 1;
  // Example: 2.5 keeps even 2; 3.5 gives 4; -2.5 has floor -3, fmod -1, so it gives -2.
  return std::fmod(lower, 2) == 0 ? lower : lower + 1;
}

namespace {

template <typename Int>
std::optional<Int> ToInteger(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = roundHalfEven(v);
  // Example: 32767.5 rounds to 32768, above the int16 maximum, so it is refused.
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(r);
}

}  // namespace

std::optional<std::int16_t> toInt16(double v) { return ToInteger<std::int16_t>(v); }

std::optional<std::int32_t> toInt32(double v) { return ToInteger<std::int32_t>(v); }

}  // namespace cad
