// formatGeneral, formatPattern, formatFixed: the suite's number-to-text formats.
#include "common/numbers/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/decimal_comma_locale.h"

namespace cad {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GeneralCase {
  double v;
  std::string expected;
};

TEST(FormatGeneralTest, Formats) {
  const std::vector<GeneralCase> cases = {
      // examples of the brief
      {2.4999999999999996, "2.5"},
      {0.1 + 0.2, "0.3"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-12.5, "-12.5"},
      {0, "0"},
      // zero and sign
      {-0.0, "0"},
      {-0.0001, "-0.0001"},
      {-1e15, "-1E+15"},
      // no trailing zeros, no trailing point
      {100, "100"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1e14, "100000000000000"},
      {1234.4, "1234.4"},
      {600.5, "600.5"},
      // 15 significant digits, rounded
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {3.14159265358979, "3.14159265358979"},
      {3.141592653589793, "3.14159265358979"},
      {12345.678901234567, "12345.6789012346"},
      {999999999999999.9, "1E+15"},  // rounds up into exponent form
      {0.99999999999999994, "1"},
      // exact binary ties at the 16th digit round away from zero
      {123456789012.3125, "123456789012.313"},
      {1000000000000005.0, "1.00000000000001E+15"},
      // exponent form
      {1234567890123456, "1.23456789012346E+15"},
      {1.5e-7, "1.5E-07"},
      {0.00005, "5E-05"},
      {0.000099999, "9.9999E-05"},
      {0.00012, "0.00012"},
      {1e100, "1E+100"},
      {-2.5e-300, "-2.5E-300"},
      {1.7976931348623157e308, "1.79769313486232E+308"},
      {5e-324, "4.94065645841247E-324"},
      // 15-digit text decides the form: this rounds to 0.0001 exactly
      {0.000099999999999999999, "0.0001"},
  };
  for (const GeneralCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.v);
    EXPECT_EQ(formatGeneral(c.v), c.expected);
  }
}

// The 15 significant digits of |v| rounded half away from zero on its exact binary
// value, read off the full decimal expansion: what formatGeneral must show.
std::string Exact15(double v) {
  char buffer[900];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                  std::chars_format::scientific, 780)
                        .ptr;
  std::string digits(static_cast<const char*>(buffer), end);
  digits.erase(digits.find('e'));
  digits.erase(1, 1);  // the point after the first digit
  const bool up = digits.at(15) >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) return "1" + digits.substr(0, 14);
    ++digits[i];
  }
  return digits;
}

// formatGeneral's digits agree with the exact rounding on values of every size and on
// values whose digits beyond the 15th are close to the half, where a rounding to fewer
// digits first could tip the result.
TEST(FormatGeneralTest, RoundsOnTheExactValue) {
  std::mt19937_64 random(7);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v) && v != 0) values.push_back(v);
  }
  for (int i = 0; i < 20000; ++i) {
    // n + 0.5 units of the 15th digit, and its neighbours.
    const double half = (static_cast<double>(random() % 900000000000000 + 100000000000000) + 0.5) *
                        std::pow(10.0, static_cast<int>(random() % 40) - 20);
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  for (double v : values) {
    std::string shown = formatGeneral(v);
    std::string digits;
    const std::size_t mark = shown.find('E');
    for (char c : shown.substr(0, mark)) {
      if (c >= '0' && c <= '9') digits += c;
    }
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string exact = Exact15(v);
    exact.erase(exact.find_last_not_of('0') + 1);
    ASSERT_EQ(exact, digits) << std::setprecision(17) << v << " shown as " << shown;
  }
}

TEST(FormatGeneralTest, NotFiniteThrows) {
  EXPECT_THROW(formatGeneral(kNaN), std::invalid_argument);
  EXPECT_THROW(formatGeneral(kInf), std::invalid_argument);
  EXPECT_THROW(formatGeneral(-kInf), std::invalid_argument);
}

struct PatternCase {
  double v;
  std::string pattern;
  std::string expected;
};

TEST(FormatPatternTest, Formats) {
  const std::vector<PatternCase> cases = {
      // "###0"
      {0, "###0", "0"},
      {5, "###0", "5"},
      {1234.5, "###0", "1235"},
      {2.5, "###0", "3"},
      {-2.5, "###0", "-3"},
      {0.5, "###0", "1"},
      {0.4, "###0", "0"},
      {-0.4, "###0", "0"},  // rounds to zero: no sign
      {-0.0, "###0", "0"},
      {2.4999999999999996, "###0", "3"},  // 15-digit text "2.5"
      {1e20, "###0", "100000000000000000000"},
      {1234567890123456789.0, "###0", "1234567890123460000"},  // 15 digits, then zeros
      {123456, "###0", "123456"},                              // never truncated
      // "###0." keeps the point
      {3, "###0.", "3."},
      {2.5, "###0.", "3."},
      {0.4, "###0.", "0."},
      {-7.6, "###0.", "-8."},
      // "###0." followed by zeros
      {12.34567, "###0.000", "12.346"},
      {0, "###0.000", "0.000"},
      {-0.0004, "###0.000", "0.000"},
      {-0.0005, "###0.000", "-0.001"},
      {1.005, "###0.00", "1.01"},
      {2.675, "###0.00", "2.68"},
      {1.004999, "###0.00", "1.00"},
      {0.95, "###0.0", "1.0"},  // binary 0.9499999..., 15-digit text 0.95
      {0.05, "###0.0", "0.1"},
      {-0.05, "###0.0", "-0.1"},
      {0.04999, "###0.0", "0.0"},
      {1e-20, "###0.00", "0.00"},
      {1e-300, "###0.000", "0.000"},
      {5e-324, "###0.000", "0.000"},
      {999.9996, "###0.000", "1000.000"},
      {1.5, "###0.0", "1.5"},
      {1234.4, "###0.0", "1234.4"},
      {0.1, "###0.00000000000000000000", "0.10000000000000000000"},
      {1.0 / 3, "###0.0000000000000000", "0.3333333333333330"},
      {0.0005, "###0.000", "0.001"},
      {0.00049999999999999999, "###0.000", "0.001"},  // this double's 15-digit text is 0.0005
      // no '0' before the point: no leading zero
      {0.5, "##.000", ".500"},
      {0.9996, "##.000", "1.000"},
      {123.4, "##.000", "123.400"},
      {-0.5, "##.000", "-.500"},
      {0, "##.000", ".000"},
      {0.5, "####.000", ".500"},
      {12.3456, "####.000", "12.346"},
      {0.25, ".00", ".25"},
      {3.14159, ".00", "3.14"},
      // one '0' before the point
      {0.5, "##0.000", "0.500"},
      {12.3456, "##0.000", "12.346"},
      {-0.0001, "##0.000", "0.000"},
      // "00": at least two digits
      {5, "00", "05"},
      {0, "00", "00"},
      {4.5, "00", "05"},
      {123, "00", "123"},
      {-5, "00", "-05"},
      {1.25, "000.0", "001.3"},
      // only '#': nothing for zero
      {0, "##", ""},
      {7, "##", "7"},
      {-0.4, "#", ""},
      {0.5, "0", "1"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::setprecision(17) << c.v << " with \"" << c.pattern << "\"");
    EXPECT_EQ(formatPattern(c.v, c.pattern), c.expected);
  }
}

TEST(FormatPatternTest, PatternOutsideTheGrammarThrows) {
  const std::vector<std::string> patterns = {
      "",    ".",        "#,##0", "0#",       "0.#", "0..0",  "abc", "0.0.0",
      "#.#", "###0.00%", " ###0", "0.00E+00", "-0",  "###0 ", "#0#", "0,0",
  };
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE("\"" + pattern + "\"");
    EXPECT_THROW(formatPattern(1.5, pattern), std::invalid_argument);
  }
}

TEST(FormatPatternTest, NotFiniteThrows) {
  EXPECT_THROW(formatPattern(kNaN, "###0"), std::invalid_argument);
  EXPECT_THROW(formatPattern(kInf, "###0.000"), std::invalid_argument);
  EXPECT_THROW(formatPattern(-kInf, "00"), std::invalid_argument);
}

TEST(FormatFixedTest, PatternsAndFormats) {
  EXPECT_EQ(fixedPattern(0), "###0");
  EXPECT_EQ(fixedPattern(1), "###0.0");
  EXPECT_EQ(fixedPattern(3), "###0.000");
  EXPECT_EQ(fixedPattern(-2), "###0.");

  const std::vector<std::pair<std::pair<double, int>, std::string>> cases = {
      {{12.34567, 3}, "12.346"}, {{2.5, 0}, "3"},    {{-2.5, 0}, "-3"},    {{3, -1}, "3."},
      {{1.5, 1}, "1.5"},         {{0.1, 2}, "0.10"}, {{1.005, 2}, "1.01"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(testing::Message() << input.first << " to " << input.second);
    EXPECT_EQ(formatFixed(input.first, input.second), expected);
  }
}

TEST(FormatGeneralTest, IgnoresTheLocale) {
  // A toolkit may set a locale with a decimal comma; the formats must not follow it.
  test::DecimalCommaLocale comma;
  ASSERT_EQ("1,5,1,5", comma.howOneAndAHalfIsWritten());
  EXPECT_EQ(formatGeneral(-12.5), "-12.5");
  EXPECT_EQ(formatGeneral(1234567.25), "1234567.25");
  EXPECT_EQ(formatPattern(12.34567, "###0.000"), "12.346");
}

}  // namespace
}  // namespace cad
