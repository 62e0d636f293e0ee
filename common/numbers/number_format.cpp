#include "common/numbers/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace cad {
namespace {

constexpr int kSignificant = 15;

// A positive finite value rounded to 15 significant digits: value = d.ddd... * 10^exponent
// with `digits` holding the 15 digits d (first one non-zero).
struct Decimal15 {
  std::string digits;
  int exponent = 0;
};

// Increments a string of decimal digits by one unit in the last place; returns true when
// the carry ran out of the front (the string was all '9's and is now all '0's).
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// The decimal digits of a positive finite value to `decimals` places after the first
// digit, rounded to nearest, and the power of ten of the first digit.
Decimal15 DecimalDigits(double a, int decimals) {
  constexpr int kExactPrecision = 780;
  std::array<char, kExactPrecision + 32> buffer;
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), a,
                                          std::chars_format::scientific, decimals);
  if (error != std::errc{}) throw std::logic_error("ToDecimal15: buffer too small");
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t ePos = text.find('e');
  // text: d.ddd...e[+-]xx
  Decimal15 result;
  result.digits.reserve(ePos);
  for (std::size_t i = 0; i < ePos; ++i) {
    if (text[i] != '.') result.digits += text[i];
  }
  std::string_view expText = text.substr(ePos + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), result.exponent);
  return result;
}

Decimal15 ToDecimal15(double a) {
  // 17 significant digits rounded to nearest decide the rounding to 15 on the exact
  // value, unless the two beyond the 15th read "50": only then may that first rounding
  // have crossed the half. The exact decimal expansion of a double has at most 767
  // significant digits, so 780 places give the value exactly and decide alone.
  Decimal15 expansion = DecimalDigits(a, kSignificant + 1);
  if (expansion.digits.compare(kSignificant, 2, "50") == 0) expansion = DecimalDigits(a, 780);
  const std::string& all = expansion.digits;
  const int exponent = expansion.exponent;

  Decimal15 result{all.substr(0, kSignificant), exponent};
  if (all.size() > kSignificant && all[kSignificant] >= '5') {
    if (IncrementDigits(result.digits)) {
      result.digits[0] = '1';
      ++result.exponent;
    }
  }
  return result;
}

void RequireFinite(double v, const char* what) {
  if (!std::isfinite(v)) throw std::invalid_argument(std::string(what) + ": value is not finite");
}

struct Pattern {
  int zerosBefore = 0;  // '0's before the point: minimum integer digits
  bool hasPoint = false;
  int decimals = 0;  // '0's after the point
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern result;
  std::size_t i = 0;
  bool anyPlaceholder = false;
  while (i < pattern.size() && pattern[i] == '#') {
    ++i;
    anyPlaceholder = true;
  }
  while (i < pattern.size() && pattern[i] == '0') {
    ++i;
    ++result.zerosBefore;
    anyPlaceholder = true;
  }
  if (i < pattern.size() && pattern[i] == '.') {
    ++i;
    result.hasPoint = true;
    while (i < pattern.size() && pattern[i] == '0') {
      ++i;
      ++result.decimals;
      anyPlaceholder = true;
    }
  }
  if (i != pattern.size() || !anyPlaceholder) {
    throw std::invalid_argument("formatPattern: unsupported pattern \"" + std::string(pattern) +
                                "\"");
  }
  return result;
}

}  // namespace

std::string formatGeneral(double v) {
  RequireFinite(v, "formatGeneral");
  if (v == 0) return "0";
  const Decimal15 d = ToDecimal15(std::fabs(v));
  std::string digits = d.digits;
  digits.erase(digits.find_last_not_of('0') + 1);  // first digit is never '0'

  std::string text = v < 0 ? "-" : "";
  if (d.exponent >= kSignificant || d.exponent < -4) {
    text += digits[0];
    if (digits.size() > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += d.exponent < 0 ? "E-" : "E+";
    const std::string expDigits = std::to_string(std::abs(d.exponent));
    if (expDigits.size() < 2) text += '0';
    text += expDigits;
  } else if (d.exponent >= 0) {
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (digits.size() <= integerDigits) {
      text += digits;
      text.append(integerDigits - digits.size(), '0');
    } else {
      text.append(digits, 0, integerDigits);
      text += '.';
      text.append(digits, integerDigits);
    }
  } else {
    text += "0.";
    text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    text += digits;
  }
  return text;
}

std::string formatPattern(double v, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  RequireFinite(v, "formatPattern");
  const auto decimals = static_cast<std::size_t>(p.decimals);

  // scaled: |v| rounded to `decimals` decimals, times 10^decimals, as decimal digits
  // without leading zeros ("0" for zero).
  std::string scaled = "0";
  if (v != 0) {
    const Decimal15 d = ToDecimal15(std::fabs(v));
    // Digit k of d.digits stands for 10^(exponent - k); keep those down to 10^-decimals.
    const long kept = static_cast<long>(d.exponent) + p.decimals + 1;
    if (kept >= kSignificant) {
      scaled = d.digits;
      scaled.append(static_cast<std::size_t>(kept - kSignificant), '0');
    } else if (kept >= 0) {
      scaled = d.digits.substr(0, static_cast<std::size_t>(kept));
      if (d.digits[static_cast<std::size_t>(kept)] >= '5' && IncrementDigits(scaled)) {
        scaled.insert(scaled.begin(), '1');
      }
      const std::size_t firstNonZero = scaled.find_first_not_of('0');
      scaled = firstNonZero == std::string::npos ? "0" : scaled.substr(firstNonZero);
    }
    // kept < 0: the value is below half a unit of the last decimal, it rounds to 0.
  }
  const bool isZero = scaled == "0";

  if (scaled.size() <= decimals) scaled.insert(0, decimals + 1 - scaled.size(), '0');
  std::string integerPart = scaled.substr(0, scaled.size() - decimals);
  const std::string fraction = scaled.substr(scaled.size() - decimals);
  if (integerPart == "0") integerPart.clear();
  const auto minInteger = static_cast<std::size_t>(p.zerosBefore);
  if (integerPart.size() < minInteger) integerPart.insert(0, minInteger - integerPart.size(), '0');

  std::string text = (v < 0 && !isZero) ? "-" : "";
  text += integerPart;
  if (p.hasPoint) {
    text += '.';
    text += fraction;
  }
  return text;
}

std::string fixedPattern(int decimals) {
  if (decimals == 0) return "###0";
  std::string pattern = "###0.";
  if (decimals > 0) pattern.append(static_cast<std::size_t>(decimals), '0');
  return pattern;
}

std::string formatFixed(double v, int decimals) { return formatPattern(v, fixedPattern(decimals)); }

std::string dimensionValueText(double value) { return formatGeneral(std::round(value * 10) / 10); }

}  // namespace cad
