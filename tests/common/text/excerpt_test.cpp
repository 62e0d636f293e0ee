#include "common/text/excerpt.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

TEST(Excerpt, QuotesAtMostSixtyCharactersOnOneLine) {
  const std::string sixty(60, 'a');
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"touch 1;2", "touch 1;2"},
      {sixty, sixty},
      {sixty + "b", sixty + "…"},
      {std::string(1 << 20, 'x'), std::string(60, 'x') + "…"},
      // Characters, not bytes: 61 three-byte characters are cut after the 60th.
      {std::string(20, 'a') +
           [] {
             std::string s;
             for (int i = 0; i < 41; ++i) s += "鉄";
             return s;
           }(),
       std::string(20, 'a') +
           [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "鉄";
             return s;
           }() +
           "…"},
      {"two\nlines\r", "two\\nlines\\r"},
      // A byte that starts no character is one character of its own.
      {"\xff\xe9\x89", "\xff\xe9\x89"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, excerpt(c.text)) << c.text.size();
  EXPECT_EQ("abc…", excerpt("abcd", 3));
}

}  // namespace
}  // namespace cad
