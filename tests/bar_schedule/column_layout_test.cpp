// Column boundaries, anchors and alignment codes at a scale, and the headers.
#include "bar_schedule/column_layout.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

TEST(ColumnLayout, TheTableIs175PaperUnitsWideAtEveryScale) {
  struct Case {
    std::int32_t scale;
    double width;
  };
  // 175 × scale: for example 1093 × 175 = 191275. 32767 checks that the largest case still
  // multiplies out exactly.
  for (const Case c : {Case{1, 175}, Case{50, 8750}, Case{1093, 191275}, Case{32767, 5734225}}) {
    const ColumnLayout layout = BuildColumnLayout(c.scale, 100);
    // x[8] is the right edge, the origin plus the full width; width[7] is 30 paper units.
    EXPECT_DOUBLE_EQ(100 + c.width, layout.x[8]) << c.scale;
    EXPECT_EQ(30 * c.scale, layout.width[7]) << c.scale;
  }
}

TEST(ColumnLayout, AnchorsAndCodesFollowTheAlignment) {
  const ColumnLayout layout = BuildColumnLayout(50, 1000);
  // At scale 50 a left anchor (code 0) is 3 units in, 1000 + 150 = 1150. A centre anchor (code 1)
  // is at the middle, 1750 + 375 = 2125. A right anchor (code 2) is 3 units short of the right
  // edge, 3750 − 150 = 3600.
  const double right[] = {0, 1750, 2500, 3750, 4500, 5750, 7000, 8500, 9750};
  const double anchor[] = {0, 1150, 2125, 3600, 4350, 5125, 6850, 8350, 9600};
  const std::int16_t code[] = {0, 0, 1, 2, 2, 1, 2, 2, 2};
  EXPECT_DOUBLE_EQ(1000, layout.x[0]);
  for (std::size_t k = 1; k <= 8; ++k) {
    EXPECT_DOUBLE_EQ(right[k], layout.x[k]) << k;
    EXPECT_DOUBLE_EQ(anchor[k], layout.anchor[k]) << k;
    EXPECT_EQ(code[k], layout.code[k]) << k;
  }
}

// An odd width puts the centre anchor on a half unit: 15 × 3 / 2 = 22.5.
TEST(ColumnLayout, CentreAnchorsAreNotTruncated) {
  // Column 2 runs from 15 × 3 = 45, so its centre is 45 + 22.5.
  const ColumnLayout layout = BuildColumnLayout(3, 0);
  EXPECT_DOUBLE_EQ(45 + 22.5, layout.anchor[2]);
}

TEST(ColumnHeader, BothWordings) {
  // The two wordings differ only in columns 5 to 7, 質量 against 重量.
  const char* si[] = {"種　別", "径", "長　さ", "本　数", "単位質量", "一本当り質量", "質　量", "摘　要"};
  const char* traditional[] = {"種　別", "径", "長　さ", "本　数",
                               "単位重量", "一本当り重量", "重　量", "摘　要"};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(si[k - 1], ColumnHeader(k, true)) << k;
    EXPECT_EQ(traditional[k - 1], ColumnHeader(k, false)) << k;
  }
}

}  // namespace
}  // namespace morvik
