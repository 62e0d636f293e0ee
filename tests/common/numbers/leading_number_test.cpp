// leadingNumber: the leading number of a text, read the way BASIC's Val reads it.
#include "common/numbers/leading_number.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cad {
namespace {

TEST(LeadingNumberTest, Reads) {
  struct Case {
    std::string text;
    double expected;
  };
  const std::vector<Case> cases = {
      // examples of the brief
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {" 1 2", 12},
      {"-3.5e2x", -350},
      {"1.2.3", 1.2},
      // plain numbers
      {"0", 0},
      {"42", 42},
      {"3.25", 3.25},
      {"0001.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"-.5", -0.5},
      {"+7", 7},
      {"-0", 0},
      {"1234.4", 1234.4},
      {"0.01", 0.01},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      // blanks, tabs and line feeds are skipped anywhere
      {"\t\n 42", 42},
      {"1 2 . 5", 12.5},
      {"- 3", -3},
      {"2E 3", 2000},
      {"2 e - 2", 0.02},
      {"42  ", 42},
      // other characters stop the reading
      {"1\r2", 1},
      {"1,000", 1},
      {"12m", 12},
      {"3.5mm", 3.5},
      {"\xe3\x80\x80"
       "5",
       0},  // an ideographic space is not a blank
      // signs
      {"--3", 0},
      {"+-3", 0},
      {"-", 0},
      {"+", 0},
      {".", 0},
      {"-.", 0},
      {"3-2", 3},
      // exponents: E or D, either case, optional sign
      {"1e5", 100000},
      {"1E5", 100000},
      {"1D2", 100},
      {"1d-2", 0.01},
      {"1e+3", 1000},
      {"1.5E-3", 0.0015},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"1e2e3", 100},
      {"1e2.5", 100},
      {"e5", 0},
      {".e5", 0},
      {"0e999999", 0},
      {"0.0e400", 0},
      // range
      {"1e-400", 0},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"2.2250738585072014e-308", 2.2250738585072014e-308},
      // prefixes of Val that are not supported
      {"&H10", 0},
      {"0x1A", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(leadingNumber(c.text), c.expected);
  }
}

TEST(LeadingNumberTest, ReadsPartOfALargerBuffer) {
  const std::string buffer = "12.5|99";
  EXPECT_EQ(leadingNumber(std::string_view(buffer).substr(0, 3)), 12);
}

TEST(LeadingNumberTest, TooLargeThrows) {
  EXPECT_THROW(leadingNumber("1e400"), std::out_of_range);
  EXPECT_THROW(leadingNumber("-1e309"), std::out_of_range);
  EXPECT_THROW(leadingNumber("1" + std::string(400, '0')), std::out_of_range);
  EXPECT_THROW(leadingNumber("1e99999999999999999999"), std::out_of_range);
}

}  // namespace
}  // namespace cad
