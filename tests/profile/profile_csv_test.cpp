#include "profile/profile_csv.h"

#include <gtest/gtest.h>

namespace dunmark {
namespace {

TEST(ProfileCsv, OneRowPerCrossingInProfileOrderWithSkippedElevationsEmpty) {
  const std::vector<ContourCrossing> records = {
      {3000, 250.5, 3010.2, 1, 102.5},
      {2000, 250.5, 2010.2, 2, kSkippedElevation},
      {1000.25, -10, 1010.45, 3, 100},
  };
  EXPECT_EQ(
      "CLからの距離(m),標高(m),X,Y\r\n"
      "1.000,102.500,3000.000,250.500\r\n"
      "0.000,,2000.000,250.500\r\n"
      "-1.000,100.000,1000.250,-10.000\r\n",
      ProfileCsv(records, 1));
}

}  // namespace
}  // namespace dunmark
