#include "curve_setting/element_texts.h"

#include <gtest/gtest.h>

#include "common/geometry/angles.h"
#include "common/geometry/polar.h"
#include "common/numbers/number_format.h"

namespace torvane {
namespace {

TEST(DmsText, RoundsToWholeSecondsBeforeSplitting) {
  struct Case {
    double degrees;
    const char* expected;
  };
  const Case cases[] = {
      {90, "90-00-00"},
      {10.2525, "10-15-09"},
      {4.9999999, "5-00-00"},
      {1 + 59.0 / 60 + 59.6 / 3600, "2-00-00"},     // 59.6" carries into the minutes and degrees
      {30 + 15.0 / 60 + 29.4 / 3600, "30-15-29"},    // rounds down
      {30 + 15.0 / 60 + 29.5 / 3600, "30-15-30"},    // halves up
      {0.5 / 3600, "0-00-01"},
      {179 + 59.0 / 60 + 59.0 / 3600, "179-59-59"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, DmsText(c.degrees)) << c.degrees;
}

// Tangents drawn to 0.001 mm: the second line ends at the rounded coordinates of a
// 5° direction, so IA comes out a hair short of 5°.
TEST(DmsText, WholeDegreeFromTangentsDrawnToAThousandthReadsWhole) {
  const double ia = cad::DirectionAngle(0, 0, 49809.735, 4357.787);
  ASSERT_LT(ia, 5);
  EXPECT_EQ("5-00-00", DmsText(ia));
  // Splitting first and rounding the seconds alone gives a 60 in the seconds.
  const std::string split = cad::formatGeneral(cad::Truncate(ia)) + "-" +
                            cad::formatPattern(cad::DegMinutes(ia), "00") + "-" +
                            cad::formatPattern(cad::DegSeconds(ia), "00");
  EXPECT_EQ("4-59-60", split);
}

TEST(PaddedMetres, ThreeDecimalsPaddedToEightCharacters) {
  struct Case {
    double v;
    const char* expected;
  };
  const Case cases[] = {
      {100, " 100.000"},   {41.42135623730951, "  41.421"}, {157.07963267948966, " 157.080"},
      {1234.5, "1234.500"}, {12345.6, "12345.600"},        {0, "   0.000"},
      {0.0004, "   0.000"}, {-2.5, "  -2.500"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, PaddedMetres(c.v)) << c.v;
}

TEST(TableMetres, PatternWithOneLeadingDigit) {
  EXPECT_EQ("49.922", TableMetres(49.92197));
  EXPECT_EQ("0.521", TableMetres(0.5207));
  EXPECT_EQ("0.000", TableMetres(0));
  EXPECT_EQ("1234.500", TableMetres(1234.5));
}

}  // namespace
}  // namespace torvane
