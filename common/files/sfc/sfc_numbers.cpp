/*
 * Writes and reads the numbers in SFC parameters. Both writers go through appendFixed, which uses
 * std::to_chars in fixed notation with a given number of decimals. Both readers trim blanks and a
 * lone leading '+', then require std::from_chars to consume the whole text.
 */
#include "common/files/sfc/sfc_numbers.h"

#include <charconv>
#include <cmath>

namespace cad::sfc {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars does not take a leading '+', so it is dropped unless a '-' follows. That keeps
  // "+-5" and a bare "+" failing.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

void appendFixed(std::string& out, double value, int decimals) {
  // Turns negative zero into positive zero.
  if (value == 0) value = 0;  // no "-0.000000"
  // 400 bytes holds the largest finite double in fixed notation, about 309 digits plus a sign, the
  // point and up to 14 decimals.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  out.append(buffer, result.ptr);
}

}  // namespace

// A value that prints as zero prints without a sign.
void appendReal(std::string& out, double value) { appendFixed(out, std::fabs(value) < 5e-7 ? 0 : value, 6); }

void appendAngle(std::string& out, double value) {
  constexpr int kDigits = 15;
  if (std::fabs(value) < 5e-15) value = 0;
  const double size = std::fabs(value);
  int whole = 1;  // digits before the point
  // 90 gives whole = 2 and 13 decimals, "90.0000000000000". Values of 1e14 or more cap whole at 15
  // and leave no decimals.
  for (double limit = 10; size >= limit && whole < kDigits; limit *= 10) ++whole;
  int decimals = kDigits - whole;
  std::string text;
  appendFixed(text, value, decimals);
  // Rounding up may add a digit before the point (9.99...9 becoming 10.0...0).
  const std::size_t point = text.find('.');
  // With no decimals there is no point, and the decimals > 0 test keeps the comparison from
  // running. 9.999999999999999 with 14 decimals becomes "10.00000000000000", so it is redone with
  // 13 decimals.
  const std::size_t before = point - (text[0] == '-' ? 1 : 0);
  if (decimals > 0 && static_cast<int>(before) > whole) {
    text.clear();
    appendFixed(text, value, decimals - 1);
  }
  out += text;
}

void appendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  text = trimmed(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text, leftover characters or an out-of-range value gives no integer.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> parseReal(std::string_view text) {
  text = trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as 0; too large is no number of this program.
    const std::size_t e = text.find_first_of("eE");
    // An exponent introduced by "e-" means underflow, so the result is 0. Any other out-of-range
    // value is refused.
    if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') return 0.0;
    return std::nullopt;
  }
  // A text such as "inf" or "nan" parses but is refused by the finiteness check.
  if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace cad::sfc
