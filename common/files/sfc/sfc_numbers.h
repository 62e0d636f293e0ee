// Numbers as SFC files write them: integers '%d', reals with six decimals ('%f') for
// lengths and coordinates, and fifteen significant digits in fixed notation for angles,
// scales and ratios; read back in any of these forms and with an exponent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cad::sfc {

// Appends `value` as C's "%f" writes it (fixed, six decimals, no exponent).
void appendReal(std::string& out, double value);

// Appends `value` with fifteen significant digits in fixed notation, as the reference
// library writes angles and ratios: 90 is "90.0000000000000", 0.002 is
// "0.00200000000000", 0 is "0.00000000000000" (a value below one counts its leading 0
// among the fifteen).
void appendAngle(std::string& out, double value);

void appendInteger(std::string& out, std::int64_t value);

// A number as written in a parameter: blanks around it and a leading '+' allowed, an
// exponent too; nothing when the text is not a whole number or a finite real.
std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<double> parseReal(std::string_view text);

}  // namespace cad::sfc
