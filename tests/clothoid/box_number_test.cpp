/*
 * BoxNumber is expected to accept one plain decimal number, with an optional single sign,
 * surrounding spaces, a leading or trailing point and an exponent. It returns nullopt for blank
 * text, units, commas, inner spaces, doubled signs, infinity, NaN, overflow such as 1e400,
 * full-width digits and hex.
 */
#include "clothoid/box_number.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

TEST(BoxNumber, TakesOneWholeNumberOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const Case cases[] = {
      {"100", 100},     {" 0.5 ", 0.5}, {"-3", -3},        {"+2.", 2},
      {".25", 0.25},    {"1e3", 1000},  {"1E-2", 0.01},    {"0", 0},
      {"", std::nullopt},     {"  ", std::nullopt},    {"∞", std::nullopt},
      {"12m", std::nullopt},  {"1,5", std::nullopt},   {"1 2", std::nullopt},
      {"--1", std::nullopt},  {"+-1", std::nullopt},   {"inf", std::nullopt},
      {"nan", std::nullopt},  {"1e400", std::nullopt}, {"１００", std::nullopt},
      {"-", std::nullopt},    {".", std::nullopt},     {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, BoxNumber(c.text)) << c.text;
}

}  // namespace
}  // namespace quellin
