/*
 * Turns dialog box text into checked numbers. Each BoxReader method parses with cad::boxNumber and
 * tests range and sign. On failure it records a message naming the box through refuse and returns
 * 0, so callers can read every box and test ok() once.
 */
#include "curve_setting/dialog_input.h"

#include <cmath>

#include "common/numbers/box_number.h"
#include "common/numbers/integer_conversion.h"
#include "curve_setting/messages.h"

namespace torvane {

namespace {

// Only spaces and tabs count as blank here.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void BoxReader::refuse(const std::string& boxName, const char* why) {
  // Later refusals are dropped, so the message names the first bad box read.
  if (!error_) error_ = "「" + boxName + "」" + why;
}

std::optional<double> BoxReader::length(const std::string& text, const std::string& boxName) {
  const std::optional<double> value = cad::boxNumber(text);
  if (!value) {
    refuse(boxName, kNotANumber);
  } else if (*value > kMaxMetres) {
    refuse(boxName, kLengthTooLarge);
  } else {
    return value;
  }
  return std::nullopt;
}

double BoxReader::positiveLength(const std::string& text, const std::string& boxName) {
  // Emptiness is tested before parsing, so a blank box gets its own message rather than the
  // not-a-number one.
  if (Trimmed(text).empty()) {
    refuse(boxName, kEmptyBox);
    return 0;
  }
  const std::optional<double> value = length(text, boxName);
  if (!value) return 0;
  if (*value <= 0) {
    refuse(boxName, kNotPositive);
    return 0;
  }
  return *value;
}

double BoxReader::width(const std::string& text, const std::string& boxName) {
  // A blank width box means a width of 0 and is not refused.
  if (Trimmed(text).empty()) return 0;
  const std::optional<double> value = length(text, boxName);
  if (!value) return 0;
  if (*value < 0) {
    refuse(boxName, kNegativeWidth);
    return 0;
  }
  return *value;
}

std::int32_t BoxReader::ipNumber(const std::string& text) {
  if (Trimmed(text).empty()) return 0;
  const std::optional<double> value = cad::boxNumber(text);
  if (!value) {
    refuse(kIpNumberBox, kNotANumber);
    return 0;
  }
  const std::optional<std::int32_t> n = cad::toInt32(*value);
  // A number that toInt32 cannot convert is refused as too large.
  if (!n) {
    refuse(kIpNumberBox, kTooLarge);
    return 0;
  }
  return *n;
}

}  // namespace torvane
