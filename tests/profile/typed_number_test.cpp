/*
 * Checks ReadTypedNumber against a table of texts, each paired with the kind and value it must
 * give.
 */
#include "profile/typed_number.h"

#include <gtest/gtest.h>

namespace dunmark {
namespace {

using Kind = TypedNumber::Kind;

TEST(ReadTypedNumber, BlankIsEmptyNumbersReadLenientlyAndHugeOnesAreRefused) {
  const struct {
    const char* text;
    Kind kind;
    double value;
  } cases[] = {
      {"", Kind::Empty, 0},
      {"  \t", Kind::Empty, 0},
      {"105", Kind::Number, 105},
      {" 102.25 ", Kind::Number, 102.25},
      {"12abc", Kind::Number, 12},
      {"abc", Kind::Number, 0},
      {"-2.5", Kind::Number, -2.5},
      {"1e6", Kind::Number, 1000000},
      {"-1000000", Kind::Number, -1000000},
      {"1000000.5", Kind::OutOfRange, 0},
      {"-2e6", Kind::OutOfRange, 0},
      {"1e999", Kind::OutOfRange, 0},
  };
  // Blank text is Empty. Otherwise the leading number is read, trailing junk is ignored and text
  // with no digits gives 0. Anything beyond ±1000000, overflow included, is OutOfRange with value
  // 0.
  for (const auto& c : cases) {
    const TypedNumber typed = ReadTypedNumber(c.text);
    EXPECT_EQ(c.kind, typed.kind) << c.text;
    EXPECT_EQ(c.value, typed.value) << c.text;
  }
}

}  // namespace
}  // namespace dunmark
