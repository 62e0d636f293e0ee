#include "bar_schedule/attribute_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "common/numbers/integer_conversion.h"

namespace morvik {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The value of a whole text of the form [sign] digits [. digits] [e [sign] digits],
// with at least one digit in the mantissa; std::nullopt for anything else.
std::optional<double> DecimalNumber(std::string_view text) {
  text = Trimmed(text);
  std::size_t i = 0;
  const auto digitsFrom = [&](std::size_t at) {
    std::size_t k = at;
    while (k < text.size() && IsDigit(text[k])) ++k;
    return k - at;
  };
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissa = i;
  std::size_t digits = digitsFrom(i);
  i += digits;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fraction = digitsFrom(i + 1);
    digits += fraction;
    i += 1 + fraction;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    const std::size_t exponent = digitsFrom(k);
    if (exponent == 0) return std::nullopt;
    i = k + exponent;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + mantissa, text.data() + i, value);
  if (error != std::errc{} || end != text.data() + i) return std::nullopt;
  return negative ? -value : value;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::optional<std::int16_t> IntegerField(std::string_view text) {
  const std::optional<double> value = DecimalNumber(text);
  if (!value) return std::nullopt;
  return cad::ToInt16(*value);
}

std::optional<bool> BooleanField(std::string_view text) {
  if (const std::optional<double> value = DecimalNumber(text)) return *value != 0;
  const std::string_view word = Trimmed(text);
  if (EqualsIgnoringCase(word, "True")) return true;
  if (EqualsIgnoringCase(word, "False")) return false;
  return std::nullopt;
}

}  // namespace morvik
