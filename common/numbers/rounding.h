// Rounding helpers that decide on a number's decimal text rather than on its exact
// binary value, the way the original programs did by formatting and reading back.
#pragma once

namespace cad {

// v rounded to n decimals: formatted with the pattern "###0" when n is 0,
// else "###0." followed by n zeros (a negative n leaves "###0." and rounds to a whole
// number), i.e. halves away from zero on the value's 15-digit text, and read back.
// RoundTo(12.34567, 3) is 12.346; RoundTo(2.5, 0) is 3; RoundTo(-2.5, 0) is -3.
// A fractional n counts as n rounded half to even (2.5 -> 2 decimals).
// Counts above 400 give the same result as 400 (every double is then shown in full).
// NaN and infinities of v are returned unchanged. Throws std::invalid_argument for a
// NaN n.
double RoundTo(double v, double n);

// v rounded to a whole number, halves away from zero, decided on its general-format text:
// 2.5 -> 3, -2.5 -> -3, 0.49 -> 0, and 2.4999999999999996 -> 3 because
// its 15-digit text is "2.5". Values whose general text is in exponent form (below 1e-4)
// give 0. |v| must be below 2147483648: larger values, NaN and infinities throw
// std::out_of_range.
double RoundToWhole(double v);

}  // namespace cad
