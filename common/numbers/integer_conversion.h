// Conversion of a double to the suite's 16- and 32-bit integers (counts and integer
// fields are 16-bit signed, positions 32-bit signed), rounding as the original programs'
// implicit conversions did: halves to even. A value that does not fit is refused.
#pragma once

#include <cstdint>
#include <optional>

namespace cad {

// v rounded to a whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever
// the floating-point rounding mode; NaN and infinities come back unchanged.
double roundHalfEven(double v);

// v rounded to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2), when that lies in [-32768, 32767]; std::nullopt otherwise and for NaN
// and infinities. So 32767.5 (rounds to 32768) is refused, -32768.5 (rounds to -32768)
// is accepted.
std::optional<std::int16_t> toInt16(double v);

// The same for [-2147483648, 2147483647].
std::optional<std::int32_t> toInt32(double v);

}  // namespace cad
