/*
 * Turns the texts of the A and radius boxes into the clothoid length the dialog shows;
 * LengthDisplayText falls back to "*****" whenever no finite length can be had.
 */
#include "clothoid/length_display.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/geometry/clothoid_series.h"
#include "common/numbers/leading_number.h"
#include "common/numbers/number_format.h"

namespace quellin {

namespace {

constexpr const char* kNoLength = "*****";

// The leading number of a box; nothing when it is too large for a double.
std::optional<double> Lenient(std::string_view text) {
  // leadingNumber throws std::out_of_range for a number beyond double range; catching it lets the
  // display show the placeholder.
  try {
    return cad::leadingNumber(text);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace

std::string LengthDisplayText(std::string_view parameter, std::string_view endRadius,
                              std::string_view startRadius, bool eggMode) {
  const std::optional<double> a = Lenient(parameter);
  const std::optional<double> b = Lenient(endRadius);
  if (!a || !b || *a == 0 || *b == 0) return kNoLength;
  double length = cad::ClothoidLength(*a, *b);
  if (eggMode) {
    const std::optional<double> d = Lenient(startRadius);
    if (!d || *d == 0 || *b > *d) return kNoLength;
    // Egg piece: the part of the clothoid between radii KA and KE, e.g. A 100, KE 200, KA 400
    // gives 50 − 25 = 25.
    length -= cad::ClothoidLength(*a, *d);
  }
  if (!std::isfinite(length)) return kNoLength;
  return cad::formatPattern(length, "####.000");
}

std::string InitialLengthText(std::string_view parameter, std::string_view endRadius) {
  return cad::formatGeneral(
      cad::ClothoidLength(cad::leadingNumber(parameter), cad::leadingNumber(endRadius)));
}

}  // namespace quellin
