#include "clothoid/length_display.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

TEST(LengthDisplay, ShowsTheLengthOrStars) {
  struct Case {
    const char* a;
    const char* ke;
    const char* ka;
    bool egg;
    const char* expected;
  };
  const Case cases[] = {
      {"100", "100", "∞", false, "100.000"},
      {"100", "100", "200", true, "50.000"},  // between the radii 200 and 100
      {"100", "100", "50", true, "*****"},    // KE above KA
      {"100", "100", "0", true, "*****"},
      {"100", "100", "", true, "*****"},
      {"100", "100", "100", true, ".000"},  // equal radii: no length, "####.000" of 0
      {"", "100", "∞", false, "*****"},     // the A box cleared
      {"100", "0", "∞", false, "*****"},
      {"abc", "100", "∞", false, "*****"},
      {"60", "90", "∞", false, "40.000"},
      {"12m", "1", "∞", false, "144.000"},  // read leniently: the leading number
      {"1e200", "1e-200", "∞", false, "*****"},  // too large to compute
      {"1e400", "100", "∞", false, "*****"},     // too large to read
      {"100", "3", "∞", false, "3333.333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, LengthDisplayText(c.a, c.ke, c.ka, c.egg))
        << c.a << " " << c.ke << " " << c.ka << " " << c.egg;
  }
}

TEST(LengthDisplay, StartsWithThePlainLengthOfTheDefaults) {
  EXPECT_EQ("100", InitialLengthText("100", "100"));
  EXPECT_EQ("12.5", InitialLengthText("50", "200"));
}

}  // namespace
}  // namespace quellin
