// The schedule's two number rules: masses rounded halves up on the first dropped
// digit, and fixed-decimal texts rounded halves to even.
#pragma once

#include <string>

namespace morvik {

// `value` rounded at `digits` decimals, halves away from zero, deciding on one digit:
// the first digit after the point of the dropped fraction of value × 10^digits, as its
// 15-significant-digit text shows it. So 1.005 at 2 decimals gives 1.00 and 1.015
// gives 1.01: their binary products with 100 lie just below 100.5 and 101.5.
double RoundHalfUp(double value, int digits);

// `value` rounded to `digits` decimals (0 or more) with halves to the even neighbour,
// written as "###0" followed by "." and `digits` zeros when digits > 0: no thousands
// separators, at least one digit before the point. FormatDecimals(3, 2) is "3.00".
std::string FormatDecimals(double value, int digits);

}  // namespace morvik
