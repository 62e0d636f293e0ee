/*
 * Turns attribute texts into record values. IntegerField leaves reading the number to
 * cad::boxNumber and the 16-bit range and rounding to cad::toInt16, whose empty result passes
 * straight through. BooleanField tries a number first and only then the words True or False, after
 * trimming spaces and tabs.
 */
#include "bar_schedule/attribute_values.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/numbers/box_number.h"
#include "common/numbers/integer_conversion.h"

namespace morvik {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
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
  const std::optional<double> value = cad::boxNumber(text);
  if (!value) return std::nullopt;
  return cad::toInt16(*value);
}

std::optional<bool> BooleanField(std::string_view text) {
  // Any number counts as true unless it equals 0, so "0.5" is true; the word check runs only when
  // the text is not a number.
  if (const std::optional<double> value = cad::boxNumber(text)) return *value != 0;
  const std::string_view word = Trimmed(text);
  if (EqualsIgnoringCase(word, "True")) return true;
  if (EqualsIgnoringCase(word, "False")) return false;
  return std::nullopt;
}

}  // namespace morvik
