// Dialog fields that must hold a number.
#include "stations/field_number.h"

#include <gtest/gtest.h>

namespace sokuten {
namespace {

TEST(FieldNumber, TheWholeTextIsOneDecimalNumber) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Only the whole text counts. Surrounding whitespace and a leading + pass, but trailing text, a
  // lone sign or point, a bare exponent, fullwidth digits or overflow give no value.
  const Case cases[] = {
      {"20", 20},    {" 12.5 ", 12.5}, {"-3", -3},   {"+4", 4},     {".5", 0.5}, {"5.", 5},
      {"1e3", 1000}, {"2E-1", 0.2},    {"\t7", 7},   {"0", 0},      {"", {}},    {"  ", {}},
      {"abc", {}},   {"12abc", {}},    {"1 2", {}},  {".", {}},     {"-", {}},   {"1e", {}},
      {"1.2.3", {}}, {"1D2", {}},      {"２０", {}}, {"1e999", {}},
  };
  // The quotes make blank and whitespace-only inputs visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(c.expected, FieldNumber(c.text)) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace sokuten
