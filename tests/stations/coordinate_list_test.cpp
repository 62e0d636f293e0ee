// The coordinate list: header, rows in walking order, metres and degrees, quoting.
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
      "測点,追加距離(m),x(m),y(m),方向角(度)\r\n"
      "NO.0,0.000,1.000,2.000,0.000000\r\n"
      "BP.,0.000,1.000,2.000,0.000000\r\n"
      "NO.1,20.000,21.000,2.000,0.000000\r\n"
      "BC.1,20.000,21.000,2.000,0.000000\r\n"
      "SP.1,30.000,31.000,-2.001,45.000000\r\n"
      "NO.2,40.000,41.000,2.000,90.000000\r\n",
      list.csv());
}

TEST(CoordinateList, DirectionsInZeroTo360AndLabelsQuotedWhenNeeded) {
  CoordinateList list;
  list.add("NO,1", 0, {0, 0, 89.9999999});     // walking direction 359.9999999
  list.add("\"A\" 1", 1, {0, 0, 90 - 720.5});  // -720.5 → 359.5
  list.add("NO.2", 2, {-0.0001, 0, 0});        // walking direction -90 → 270
  EXPECT_EQ(
      "測点,追加距離(m),x(m),y(m),方向角(度)\r\n"
      "\"NO,1\",0.000,0.000,0.000,0.000000\r\n"
      "\"\"\"A\"\" 1\",0.001,0.000,0.000,359.500000\r\n"
      "NO.2,0.002,0.000,0.000,270.000000\r\n",
      list.csv());
}

}  // namespace
}  // namespace sokuten
