// Station texts and the remainder test, with the mends: the station number comes from
// the same rounded values as the remainder.
#include "stations/station_label.h"

#include <gtest/gtest.h>

#include "common/numbers/number_format.h"

namespace sokuten {
namespace {

constexpr double kInterval = 20000;  // 20 m

TEST(StationLabel, FullStationsAndPlusDistances) {
  struct Case {
    double chainage;
    const char* expected;
  };
  const Case cases[] = {
      {0, "NO.0"},
      {100000, "NO.5"},
      {72345, "NO.3+12.345"},
      {60500, "NO.3+.500"},
      {73250, "NO.3+13.250"},
      {10000, "NO.0+10.000"},
      {30000, "NO.1+10.000"},
      {20000, "NO.1"},
      // A fraction of a unit off a full station is that station, not "NO.1.00001".
      {20000.2, "NO.1"},
      {39999.6, "NO.2"},
      // Halves to even: 60000.5 is 60000, 60001.5 is 60002.
      {60000.5, "NO.3"},
      {60001.5, "NO.3+.002"},
      // Before station 0 the number is the whole interval below, the rest is added.
      {-500, "NO.-1+19.500"},
      {-20000, "NO.-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chainage);
    EXPECT_EQ(c.expected, StationLabel("NO.", c.chainage, kInterval));
  }
  EXPECT_EQ("No.12+3.000", StationLabel("No.", 243000, kInterval));
  EXPECT_EQ("7+.025", StationLabel("", 700025, 100000));
}

TEST(FlagText, StationPlusDistanceAndLabel) {
  EXPECT_EQ("NO.0+12.500 BP.", FlagText("NO.", 12500, kInterval, "BP."));
  EXPECT_EQ("NO.3+12.345 BC.1", FlagText("NO.", 72345, kInterval, "BC.1"));
  EXPECT_EQ("NO.5+.000 EC.2", FlagText("NO.", 100000, kInterval, "EC.2"));
  // The number and the remainder agree: 39999.6 is NO.2+.000, not NO.1+.000.
  EXPECT_EQ("NO.2+.000 EP.", FlagText("NO.", 39999.6, kInterval, "EP."));
}

TEST(OnSpacing, RoundsChainageAndSpacingToWholeUnits) {
  EXPECT_TRUE(OnSpacing(60000, 30000));
  EXPECT_FALSE(OnSpacing(40000, 30000));
  EXPECT_TRUE(OnSpacing(59999.6, 30000));
  EXPECT_FALSE(OnSpacing(60000.6, 30000));
  EXPECT_TRUE(OnSpacing(0, 20000));
  EXPECT_TRUE(OnSpacing(-40000, 20000));
  // A spacing of 1.5 units is taken as 2.
  EXPECT_TRUE(OnSpacing(4, 1.5));
  EXPECT_FALSE(OnSpacing(3, 1.5));
}

TEST(SplitChainage, NumberAndRemainderComeFromTheSameRoundedValues) {
  const StationSplit split = SplitChainage(39999.6, kInterval);
  EXPECT_EQ(2, split.number);
  EXPECT_EQ(0, split.remainder);
  const StationSplit plus = SplitChainage(72344.5, kInterval);
  EXPECT_EQ(3, plus.number);
  EXPECT_EQ(12344, plus.remainder);
}

// The texts are the general format of the number and the pattern "##.000" of the
// remainder in metres, for any remainder of a 20 m interval and numbers of any size.
TEST(StationLabel, WritesWhatTheNumberFormatsWrite) {
  for (double r = 1; r < kInterval; r += 7) {
    const double c = 3 * kInterval + r;
    EXPECT_EQ("NO.3+" + cad::formatPattern(r / 1000, "##.000"), StationLabel("NO.", c, kInterval));
  }
  for (double n : {0.0, 9.0, 10.0, 123456789.0, -7.0, 49999999.0}) {
    EXPECT_EQ("NO." + cad::formatGeneral(n), StationLabel("NO.", n * kInterval, kInterval));
  }
}

}  // namespace
}  // namespace sokuten
