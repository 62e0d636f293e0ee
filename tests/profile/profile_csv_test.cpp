#include "profile/profile_csv.h"

#include <gtest/gtest.h>

namespace dunmark {
namespace {

// Byte-order mark, header, then every number in metres: the drawing's x and y too.
TEST(ProfileCsv, OneRowPerCrossingInProfileOrderWithSkippedElevationsEmpty) {
  const std::vector<ContourCrossing> records = {
      {3000, 250.4, 3010.2, 1, 102.5},
      {2000, 250.6, 2010.2, 2, kSkippedElevation},
      {1000.25, -10, 1010.45, 3, 100},
      {-152345.4, 98765, 4000, 4, 99.25},
  };
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "CLからの距離(m),標高(m),図面x(m),図面y(m)\r\n"
      "1.000,102.500,3.000,0.250\r\n"
      "0.000,,2.000,0.251\r\n"
      "-1.000,100.000,1.000,-0.010\r\n"
      "1.990,99.250,-152.345,98.765\r\n",
      ProfileCsv(records, 1));
}

}  // namespace
}  // namespace dunmark
