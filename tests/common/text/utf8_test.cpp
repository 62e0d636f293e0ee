#include "common/text/utf8.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TEST(Utf8, WellFormedSequencesOnly) {
  const struct {
    std::string text;
    bool valid;
    std::size_t characters;
  } cases[] = {
      {"", true, 0},
      {"abc", true, 3},
      {"鉄筋 D13", true, 6},
      {"\xc3\xa9", true, 1},           // é
      {"\xf0\x9f\x98\x80", true, 1},   // U+1F600
      {"\xf4\x8f\xbf\xbf", true, 1},   // U+10FFFF
      {"\xc0\xaf", false, 2},          // overlong '/'
      {"\xe0\x80\xaf", false, 3},      // overlong
      {"\xed\xa0\x80", false, 3},      // a surrogate
      {"\xf4\x90\x80\x80", false, 4},  // above U+10FFFF
      {"\x80", false, 1},              // a stray continuation byte
      {"\xe9\x89", false, 2},          // cut short
      {"a\xff"
       "b",
       false, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.valid, isValidUtf8(c.text)) << c.text;
    EXPECT_EQ(c.characters, utf8Characters(c.text)) << c.text;
  }
}

}  // namespace
}  // namespace cad
