// The coordinate list: byte-order mark and header, rows in walking order, surveyors'
// axes (X north, Y east, azimuth clockwise from north), metres and degrees, quoting.
#include "stations/coordinate_list.h"

#include <gtest/gtest.h>

namespace sokuten {
namespace {

TEST(CoordinateList, RowsInWalkingOrderStationsBeforeSpecialPointsAtOneChainage) {
  CoordinateList list;
  // The walk's rows, then the special points' (the exit of an element on the joint
  // where a station stands, computed a hair off).
  list.add("NO.0", 0, {1000, 2000, 90});
  list.add("NO.1", 20000, {21000, 2000, 90});
  list.add("NO.2", 40000, {41000, 2000, 180});
  list.add("BP.", 0, {1000, 2000, 90});
  list.add("BC.1", 20000.0000001, {21000, 2000, 90});
  list.add("SP.1", 30000, {31000.25, -2000.6, 135});
  EXPECT_EQ(
      "\xEF\xBB\xBF測点,追加距離(m),X(m),Y(m),方向角(度),方向角(度分秒)\r\n"
      "NO.0,0.000,2.000,1.000,90.000000,90°00′00.0″\r\n"
      "BP.,0.000,2.000,1.000,90.000000,90°00′00.0″\r\n"
      "NO.1,20.000,2.000,21.000,90.000000,90°00′00.0″\r\n"
      "BC.1,20.000,2.000,21.000,90.000000,90°00′00.0″\r\n"
      "SP.1,30.000,-2.001,31.000,45.000000,45°00′00.0″\r\n"
      "NO.2,40.000,2.000,41.000,0.000000,0°00′00.0″\r\n",
      list.csv());
}

TEST(CoordinateList, AzimuthsInZeroTo360AndLabelsQuotedWhenNeeded) {
  CoordinateList list;
  list.add("NO,1", 0, {0, 0, 180.0000001});    // walking north, a hair west: azimuth 359.9999999
  list.add("\"A\" 1", 1, {0, 0, 90 - 720.5});  // walking -720.5 = 359.5: azimuth 90.5
  list.add("NO.2", 2, {-0.0001, 0, 0});        // walking south (-90): azimuth 180
  list.add("NO.3", 3, {0, 0, -45});            // walking -135 (south-west): azimuth 225
  EXPECT_EQ(
      "\xEF\xBB\xBF測点,追加距離(m),X(m),Y(m),方向角(度),方向角(度分秒)\r\n"
      "\"NO,1\",0.000,0.000,0.000,0.000000,0°00′00.0″\r\n"
      "\"\"\"A\"\" 1\",0.001,0.000,0.000,90.500000,90°30′00.0″\r\n"
      "NO.2,0.002,0.000,0.000,180.000000,180°00′00.0″\r\n"
      "NO.3,0.003,0.000,0.000,225.000000,225°00′00.0″\r\n",
      list.csv());
}

// Degrees, minutes and seconds to a tenth, carried whole: 59.97″ is a whole minute.
TEST(CoordinateList, DegreesMinutesSecondsCarryTheRoundedSeconds) {
  const struct {
    double degrees;
    const char* text;
  } kCases[] = {
      {194.1546, "194°09′16.6″"},        {0, "0°00′00.0″"},
      {359.99999, "0°00′00.0″"},         {12.999991667, "13°00′00.0″"},
      {70.00001, "70°00′00.0″"},         {0.5125, "0°30′45.0″"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.text, DegreesMinutesSeconds(c.degrees)) << c.degrees;
}

}  // namespace
}  // namespace sokuten
