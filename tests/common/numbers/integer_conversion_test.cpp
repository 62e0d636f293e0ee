// toInt16 / toInt32: halves to even, refusal (not UB) outside the range.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <vector>

#include "common/numbers/integer_conversion.h"

namespace cad {
namespace {

// Not-a-number and the infinities, which both conversions refuse.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(IntegerConversionTest, toInt16) {
  struct Case {
    double v;
    std::optional<std::int16_t> expected;
  };
  // A value counts as out of range even when only its rounding takes it there: 32767.5 goes to
  // 32768 and is refused, while -32768.5 goes to the even -32768 and fits.
  const std::vector<Case> cases = {
      // halves to even
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      // ordinary rounding
      {0, 0},
      {-0.0, 0},
      {2.4999999, 2},
      {2.5000001, 3},
      {-2.5000001, -3},
      {1234.4, 1234},
      {7, 7},
      // upper boundary
      {32767, 32767},
      {32767.4, 32767},
      {32766.5, 32766},
      {32767.5, std::nullopt},  // rounds to 32768
      {32768, std::nullopt},
      {1e300, std::nullopt},
      // lower boundary
      {-32768, -32768},
      {-32768.5, -32768},  // rounds to -32768 (even)
      {-32768.6, std::nullopt},
      {-32767.5, -32768},
      {-32769, std::nullopt},
      {-1e300, std::nullopt},
      // not numbers
      {kNaN, std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
  };
  for (const Case& c : cases) {
    // Seventeen digits show values such as 2.5000001 in full when a case fails.
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v);
    EXPECT_EQ(toInt16(c.v), c.expected);
  }
}

TEST(IntegerConversionTest, toInt32) {
  struct Case {
    double v;
    std::optional<std::int32_t> expected;
  };
  // The 16-bit limits no longer apply, so 32767.5 becomes 32768. At the bottom, -2147483648.5
  // rounds to the even -2147483648 and fits, while -2147483648.6 rounds to -2147483649 and is
  // refused.
  const std::vector<Case> cases = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {32767.5, 32768},
      {-32768.5, -32768},
      {40000.5, 40000},
      {40001.5, 40002},
      {2147483647, 2147483647},
      {2147483646.5, 2147483646},
      {2147483647.4, 2147483647},
      {2147483647.5, std::nullopt},  // rounds to 2147483648
      {2147483648.0, std::nullopt},
      {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
      {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
      {-2147483647.5, std::numeric_limits<std::int32_t>::min()},
      {-2147483648.6, std::nullopt},
      {-2147483649.0, std::nullopt},
      {1e10, std::nullopt},
      {kNaN, std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v);
    EXPECT_EQ(toInt32(c.v), c.expected);
  }
}

// Whole doubles beyond the 32-bit range, as chainages in drawing units can be.
TEST(IntegerConversionTest, RoundHalfEvenKeepsLargeValuesAndNonFiniteOnes) {
  struct Case {
    double v;
    double expected;
  };
  // 1e10 + 0.5 rounds down to the even 1e10. 4503599627370497 lies above 2^52, where every double
  // is a whole number, so it comes back unchanged. Infinities pass through.
  const std::vector<Case> cases = {
      {2.5, 2},          {3.5, 4},        {-2.5, -2},         {-3.5, -4},
      {39999.6, 40000},  {20000.5, 20000}, {20001.5, 20002},  {-0.4, -0.0},
      {1e10 + 0.5, 1e10}, {4503599627370497.0, 4503599627370497.0},
      {kInf, kInf},      {-kInf, -kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v);
    EXPECT_EQ(c.expected, roundHalfEven(c.v));
  }
  // NaN never equals itself, so it is checked with isnan rather than EXPECT_EQ.
  EXPECT_TRUE(std::isnan(roundHalfEven(kNaN)));
}

}  // namespace
}  // namespace cad
