// RoundHalfUp decides on the first dropped digit of the binary product's 15-digit
// text; FormatDecimals rounds halves to even and writes a fixed pattern.
#include "bar_schedule/decimal_rounding.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

TEST(RoundHalfUp, DecidesOnTheFirstDroppedDigitOfTheBinaryProduct) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {1.005, 2, 1.00},    // 100.49999999999999 × 0.01
      {1.015, 2, 1.01},    // 101.49999999999999
      {2.4875, 2, 2.49},   // first dropped digit 7
      {0.056, 2, 0.06},
      {29.880000000000003, 0, 30},
      {0.06, 0, 0},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {-0.5, 0, -1},       // halves away from zero also below 1
      {-1.25, 1, -1.3},
      {12.344, 2, 12.34},
      {7, 2, 7},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.expected, RoundHalfUp(c.value, c.digits)) << c.value << " at " << c.digits;
  }
}

TEST(FormatDecimals, RoundsHalvesToEvenAndWritesTheFixedPattern) {
  struct Case {
    double value;
    int digits;
    const char* expected;
  };
  const Case cases[] = {
      {3, 2, "3.00"},      {1234, 0, "1234"},  {2.49, 2, "2.49"},   {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},  {2.5, 0, "2"},      {3.5, 0, "4"},       {0.06, 2, "0.06"},
      {12345678, 0, "12345678"}, {0.5, 2, "0.50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, FormatDecimals(c.value, c.digits)) << c.value << " at " << c.digits;
  }
}

}  // namespace
}  // namespace morvik
