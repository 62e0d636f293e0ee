// RoundTo and RoundToWhole: rounding decided on the decimal text of a value.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/numbers/rounding.h"
#include "tests/support/decimal_comma_locale.h"

namespace cad {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(RoundToTest, Rounds) {
  struct Case {
    double v, n, expected;
  };
  const std::vector<Case> cases = {
      // examples of RoundTo
      {12.34567, 3, 12.346},
      {2.5, 0, 3},
      {-2.5, 0, -3},
      // halves away from zero, decided on the 15-digit text
      {0.5, 0, 1},
      {-0.5, 0, -1},
      {0.49, 0, 0},
      {1.005, 2, 1.01},
      {2.675, 2, 2.68},
      {1.25, 1, 1.3},
      {1.35, 1, 1.4},
      {-1.35, 1, -1.4},
      {0.95, 1, 1.0},
      {2.4999999999999996, 0, 3},
      {0.1 + 0.2, 15, 0.3},
      {0.1 + 0.2, 20, 0.3},
      // more decimals than the value has
      {1234.5678, 10, 1234.5678},
      {1234.5678, 1000, 1234.5678},
      {1e20, 2, 1e20},
      {1e-20, 3, 0},
      // a negative count rounds to a whole number ("###0.")
      {123.456, -1, 123},
      {123.5, -2, 124},
      // a fractional count is rounded half to even
      {12.34567, 2.5, 12.35},
      {12.34567, 3.5, 12.3457},
      {12.34567, 0.4, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v << " to " << c.n);
    EXPECT_EQ(RoundTo(c.v, c.n), c.expected);
  }
}

TEST(RoundToTest, ZeroHasNoSign) {
  EXPECT_EQ(RoundTo(-0.4, 0), 0);
  EXPECT_FALSE(std::signbit(RoundTo(-0.4, 0)));
  EXPECT_FALSE(std::signbit(RoundTo(-0.0004, 3)));
}

TEST(RoundToTest, NotFinite) {
  EXPECT_TRUE(std::isnan(RoundTo(kNaN, 2)));
  EXPECT_EQ(RoundTo(kInf, 0), kInf);
  EXPECT_EQ(RoundTo(-kInf, 3), -kInf);
  EXPECT_THROW(RoundTo(1.5, kNaN), std::invalid_argument);
  EXPECT_EQ(RoundTo(1.25, kInf), 1.25);
  EXPECT_EQ(RoundTo(1.25, -kInf), 1);
}

TEST(RoundToTest, IgnoresTheLocale) {
  test::DecimalCommaLocale comma;
  ASSERT_EQ("1,5,1,5", comma.howOneAndAHalfIsWritten());
  EXPECT_EQ(RoundTo(12.34567, 3), 12.346);
  EXPECT_EQ(RoundTo(1234.5, 0), 1235);
}

TEST(RoundToWholeTest, Rounds) {
  struct Case {
    double v, expected;
  };
  const std::vector<Case> cases = {
      // examples of RoundToWhole
      {2.5, 3},
      {-2.5, -3},
      {0.49, 0},
      {2.4999999999999996, 3},  // its 15-digit text is "2.5"
      // the measuring examples of bar lengths
      {600.5, 601},
      {399.5, 400},
      {1234.4, 1234},
      {157.07963267948966, 157},
      {314.1592653589793, 314},
      // more
      {0, 0},
      {-0.0, 0},
      {0.5, 1},
      {-0.5, -1},
      {-0.49, 0},
      {7, 7},
      {-7, -7},
      {1.45, 1},  // only the first decimal counts
      {0.95, 1},
      {0.4999999999999999, 1},  // 15-digit text "0.5"
      // the text's integer part carries: "3"
      {2.9999999999999996, 3},
      {-2.9999999999999996, -3},
      // exponent form (below 1e-4): no rounding up
      {0.00005, 0},
      {0.00009, 0},
      {-0.00009, 0},
      {0.0005, 0},
      // upper end of the domain
      {2147483647, 2147483647},
      {2147483647.4, 2147483647},
      {2147483647.5, 2147483648.0},
      {-2147483647.5, -2147483648.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v);
    EXPECT_EQ(RoundToWhole(c.v), c.expected);
  }
  EXPECT_FALSE(std::signbit(RoundToWhole(-0.3)));
}

TEST(RoundToWholeTest, OutsideTheDomainThrows) {
  for (double v : {2147483648.0, -2147483648.0, 1e10, -1e300, kInf, -kInf, kNaN}) {
    SCOPED_TRACE(v);
    EXPECT_THROW(RoundToWhole(v), std::out_of_range);
  }
  EXPECT_NO_THROW(RoundToWhole(2147483647.9999998));
}

}  // namespace
}  // namespace cad
