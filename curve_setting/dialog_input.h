// Reading what the user typed into the curve dialogs: a box must hold one decimal
// number, lengths must be positive and within reach, and each refusal names its box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// The largest length in metres a box takes: 100 km. A clothoid is sampled every metre,
// so this also bounds the number of points drawn.
inline constexpr double kMaxMetres = 100000;

// Reads the boxes of one dialog; the first refusal is kept as the message to show.
class BoxReader {
 public:
  // A length that must be above 0 and at most kMaxMetres (radius, parameter A).
  double positiveLength(const std::string& text, const std::string& boxName);
  // A length of 0 or more, at most kMaxMetres; an empty box is 0 (widths).
  double width(const std::string& text, const std::string& boxName);
  // The IP number rounded to a whole number (halves to even); an empty box is 0.
  std::int32_t ipNumber(const std::string& text);

  bool ok() const { return !error_; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  // The number in the box, at most kMaxMetres; nothing (and the refusal) otherwise.
  std::optional<double> length(const std::string& text, const std::string& boxName);
  void refuse(const std::string& boxName, const char* why);
  std::optional<std::string> error_;
};

}  // namespace torvane
