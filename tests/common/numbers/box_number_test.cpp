// Dialog boxes that must hold a number: the whole text is one decimal number.
#include "common/numbers/box_number.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TEST(BoxNumber, TheWholeTextIsOneDecimalNumber) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Blanks and tabs around the number are allowed, and the underflow 1e-400 reads as 0. Trailing
  // text such as "12m", commas, repeated signs, a D exponent, hex, inf, nan, overflow such as
  // 1e400 and full-width digits all give no number.
  const Case cases[] = {
      {"100", 100},     {"20", 20},       {" 0.5 ", 0.5},  {" 12.5 ", 12.5}, {"\t7", 7},
      {"-3", -3},       {"+2.", 2},       {"+4", 4},       {".25", 0.25},    {"5.", 5},
      {"-.5", -0.5},    {"1e3", 1000},    {"1E-2", 0.01},  {"2E-1", 0.2},    {"0", 0},
      {"1e-400", 0},    {"", {}},         {"  ", {}},      {"∞", {}},        {"12m", {}},
      {"12abc", {}},    {"abc", {}},      {"1,5", {}},     {"1,000", {}},    {"1 2", {}},
      {"--1", {}},      {"+-1", {}},      {"++1", {}},     {"+", {}},        {"-", {}},
      {".", {}},        {"1e", {}},       {"1.2.3", {}},   {"1D2", {}},      {"0x10", {}},
      {"inf", {}},      {"nan", {}},      {"1e400", {}},   {"1e999", {}},    {"１００", {}},
      {"２０", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, boxNumber(c.text)) << '"' << c.text << '"';
}

}  // namespace
}  // namespace cad
