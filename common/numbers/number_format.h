// Number-to-text formats of the suite: the general format (the text a number gets when
// it is turned into a string without a pattern) and the fixed display patterns made of
// '#', '0' and '.' ("###0", "###0.000", "##.000", "00" and the like).
//
// Both work on the value's decimal text rounded to 15 significant digits, halves away
// from zero (decided on the exact binary value), and never depend on the C locale:
// the decimal point is always '.', and there are no thousands separators.
#pragma once

#include <string>
#include <string_view>

namespace cad {

// The general number format: at most 15 significant digits, no trailing zeros, no
// trailing point, "-" for negative values, "0" for zero (also -0). Exponent form only
// when the 15-digit value is >= 1e15 or below 1e-4 (and not 0): 0.0001 is "0.0001",
// 0.00005 and 0.00001 are "5E-05" and "1E-05". It is written with the mantissa without
// trailing zeros, "E", the exponent's sign and at least two exponent digits: "1E+15",
// "1.5E-07", "1E+100".
// Examples: 2.4999999999999996 -> "2.5", 0.1 + 0.2 -> "0.3", 999999999999999.9 -> "1E+15".
// Throws std::invalid_argument for NaN and infinities.
std::string formatGeneral(double v);

// v formatted with a fixed display pattern. Grammar: '#'* '0'* ( '.' '0'* )?, with at
// least one '#' or '0' ("###0", "###0.", "###0.000", "##.000", "##0.000", "####.000",
// "00", ...).
// - Digits before the point: at least as many as there are '0's before the point
//   ("00" of 5 is "05", "###0" of 0 is "0", "##.000" of 0.5 is ".500"), and as many as
//   the value needs (never truncated).
// - Digits after the point: exactly the count of '0's after it; a pattern ending in "."
//   keeps the point ("###0." of 3 is "3.").
// - Rounding: halves away from zero, decided on the value's 15-significant-digit
//   decimal text (1.005 with two decimals gives "1.01", 2.675 gives "2.68").
// - Negative values get "-"; a value that rounds to zero has no sign.
// Throws std::invalid_argument for a pattern outside the grammar, and for NaN and
// infinities.
std::string formatPattern(double v, std::string_view pattern);

// The pattern of `decimals` decimals: "###0" for 0, "###0." followed by `decimals`
// zeros otherwise; a negative count gives "###0." (a whole number shown with its point).
std::string fixedPattern(int decimals);

// formatPattern(v, fixedPattern(decimals)).
std::string formatFixed(double v, int decimals);

// The text a dimension shows for its measured value: one decimal, without trailing
// zeros (1234.56 -> "1234.6", 1000 -> "1000").
std::string dimensionValueText(double value);

}  // namespace cad
