/*
 * Converts between a scale pair a : b and its ratio b / a. ratioOfScale divides directly, refusing
 * a zero or a pair of mixed signs. scaleOfRatio tries denominators from 1 to 1000 and returns the
 * first one whose numerator is whole within 1e-9 relative.
 */
#include "common/files/sfc/sfc_scale.h"

#include <cmath>
#include <limits>

namespace cad::sfc {

std::optional<double> ratioOfScale(std::int32_t a, std::int32_t b) {
  if (a == 0 || b == 0 || (a > 0) != (b > 0)) return std::nullopt;
  return static_cast<double>(b) / static_cast<double>(a);
}

std::optional<std::pair<std::int32_t, std::int32_t>> scaleOfRatio(double ratio) {
  if (!(ratio > 0) || !std::isfinite(ratio)) return std::nullopt;
  const double s = 1 / ratio;
  // For example, the ratio 0.4 gives s = 2.5; b = 1 gives 2.5, and b = 2 gives exactly 5, so the
  // pair is 5 : 2.
  for (std::int32_t b = 1; b <= 1000; ++b) {
    const double a = s * b;
    const double whole = std::round(a);
    if (whole < 1 || whole > std::numeric_limits<std::int32_t>::max()) continue;
    if (std::fabs(a - whole) <= 1e-9 * whole) return std::pair{static_cast<std::int32_t>(whole), b};
  }
  return std::nullopt;
}

}  // namespace cad::sfc
