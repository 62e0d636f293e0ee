/*
 * Drives BoxReader's three readers over box texts and checks both the value returned and the error
 * it keeps. A refused text returns 0, and the first refusal stays as the reader's error.
 */
#include "curve_setting/dialog_input.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BoxReader, LengthsMustBePositiveNumbersWithinReach) {
  struct Case {
    const char* text;
    double value;
    std::optional<std::string> error;
  };
  // 100000 itself is accepted, so the upper bound is inclusive; zero and negatives share one
  // message.
  const Case cases[] = {
      {"150", 150, {}},
      {"100000", 100000, {}},
      {"", 0, "「曲線半径」を入力してください"},
      {"abc", 0, "「曲線半径」が数値ではありません"},
      {"0", 0, "「曲線半径」には0より大きい値を入力してください"},
      {"-200", 0, "「曲線半径」には0より大きい値を入力してください"},
      {"100001", 0, "「曲線半径」には100000m以下の値を入力してください"},
  };
  // Each case gets a fresh reader, since an earlier refusal would otherwise remain as the error.
  for (const Case& c : cases) {
    BoxReader reader;
    EXPECT_EQ(c.value, reader.positiveLength(c.text, "曲線半径")) << c.text;
    EXPECT_EQ(c.error, reader.error()) << c.text;
  }
}

TEST(BoxReader, WidthsMayBeEmptyOrZero) {
  struct Case {
    const char* text;
    double value;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"", 0, {}},
      {"0", 0, {}},
      {"3.5", 3.5, {}},
      {"x", 0, "「外側幅員線 KA」が数値ではありません"},
      {"-1", 0, "「外側幅員線 KA」には0以上の値を入力してください"},
  };
  for (const Case& c : cases) {
    BoxReader reader;
    EXPECT_EQ(c.value, reader.width(c.text, "外側幅員線 KA")) << c.text;
    EXPECT_EQ(c.error, reader.error()) << c.text;
  }
}

TEST(BoxReader, IpNumberIsRoundedAndAnEmptyBoxIsZero) {
  struct Case {
    const char* text;
    std::int32_t value;
    std::optional<std::string> error;
  };
  // Rounding sends 2.5 to 2 and 3.5 to 4, the nearest even integer; 3e9 is beyond the int32 range
  // and is refused.
  const Case cases[] = {
      {"", 0, {}},
      {"12", 12, {}},
      {"2.5", 2, {}},  // halves to even
      {"3.5", 4, {}},
      {"No.1", 0, "「IP番号」が数値ではありません"},
      {"3e9", 0, "「IP番号」が大きすぎます"},
  };
  for (const Case& c : cases) {
    BoxReader reader;
    EXPECT_EQ(c.value, reader.ipNumber(c.text)) << c.text;
    EXPECT_EQ(c.error, reader.error()) << c.text;
  }
}

TEST(BoxReader, KeepsTheFirstRefusal) {
  BoxReader reader;
  // This second, different refusal does not replace the first message.
  reader.positiveLength("", "パラメータ（Ａ）");
  reader.positiveLength("abc", "曲線半径");
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ("「パラメータ（Ａ）」を入力してください", reader.error());
}

}  // namespace
}  // namespace torvane
