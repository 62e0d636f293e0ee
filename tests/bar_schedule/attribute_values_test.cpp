// Attribute texts to record values: 16-bit fields round halves to even, the average
// flag takes numbers and the words True/False, anything else is refused.
#include "bar_schedule/attribute_values.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

TEST(IntegerField, ReadsNumbersRoundingHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> expected;
  };
  const Case cases[] = {
      {"12", 12},       {"2.5", 2},          {"3.5", 4},        {"-2.5", -2},
      {" 40 ", 40},     {"+7", 7},           {"1e2", 100},      {"32767", 32767},
      {"-32768", -32768}, {"32768", std::nullopt}, {"32767.5", std::nullopt},
      {"abc", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
      {"1e", std::nullopt}, {"inf", std::nullopt}, {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, IntegerField(c.text)) << '"' << c.text << '"';
}

TEST(BooleanField, TakesNumbersAndTheWordsTrueAndFalse) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  const Case cases[] = {
      {"-1", true},     {"0", false},   {"1", true},      {"0.0", false},
      {"True", true},   {"False", false}, {"TRUE", true}, {" false ", false},
      {"yes", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, BooleanField(c.text)) << '"' << c.text << '"';
}

}  // namespace
}  // namespace morvik
