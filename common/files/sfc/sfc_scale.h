// The drawing's scale pair a : b (s = a / b drawing units per paper millimetre) and the
// ratio a sub-drawing is placed with on the sheet (b / a: 1:500 is 0.002).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace cad::sfc {

// The sub-drawing ratio of a scale pair; nothing for a pair that gives no positive s.
std::optional<double> ratioOfScale(std::int32_t a, std::int32_t b);

// The scale pair of a ratio, in the smallest whole numbers up to a denominator of 1000
// (0.002 is 500 : 1, 0.4 is 5 : 2); nothing when no such pair gives the ratio.
std::optional<std::pair<std::int32_t, std::int32_t>> scaleOfRatio(double ratio);

}  // namespace cad::sfc
