/*
 * Tests text sizing: cell counts for narrow and wide characters, height and cell width for fixed
 * and scalable texts, and the four corners of a text's box by origin code and angle.
 */
#include "common/drawing/text_box.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

// Narrow characters and each stray byte of broken UTF-8 count one cell. In "A\xe3\x81", the A and
// the two bytes of an unfinished sequence give 3.
TEST(TextCells, FullWidthCharactersCountTwo) {
  const struct {
    const char* text;
    double cells;
  } cases[] = {
      {"", 0},          {"D13 @200", 8}, {"鉄筋", 4},
      {"かなカナ", 8},  {"ｸﾛｿｲﾄﾞ", 6},  // half-width katakana stay narrow
      {"Ａ1", 3},                       // full-width form
      {"한글", 4},      {"φ25×3", 5},   // Greek and the multiplication sign are not wide
      {"\xff", 1},                      // broken UTF-8: each stray byte is one cell
      {"A\xe3\x81", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(textCells(c.text), c.cells) << c.text;
}

// The cell width is half the first size field. So 2.5 gives 1.25 for a scalable text, and 125 for
// a fixed text at scale 100, whose height 3 becomes 300.
TEST(TextMetrics, FixedTextsFollowTheDrawingScaleScalableTextsDoNot) {
  const TextSize size{2.5, 3, 0, 0};
  const TextMetrics fixed = fixedTextMetrics(FixedText{"", {}, 0, 0, size}, 100);
  EXPECT_EQ(fixed.height, 300);
  EXPECT_EQ(fixed.cellWidth, 125);
  const TextMetrics scalable = scalableTextMetrics(ScalableText{"", {}, 0, 0, size});
  EXPECT_EQ(scalable.height, 3);
  EXPECT_EQ(scalable.cellWidth, 1.25);
}

TEST(TextBox, OriginCodePlacesTheBoxAroundTheTextPoint) {
  // "AB": 2 cells of 3 -> 6 wide, 4 high; each code moves the bottom-left corner.
  const struct {
    int origin;
    Point bottomLeft;
  } cases[] = {{0, {10, 20}}, {1, {7, 20}},  {2, {4, 20}}, {3, {10, 18}}, {4, {7, 18}},
               {5, {4, 18}},  {6, {10, 16}}, {7, {7, 16}}, {8, {4, 16}},  {9, {10, 20}}};
  // Worked numbers: codes 0 to 2 move the corner left by 0, 3 and 6 (none, half and full width).
  // Each following row of three moves it down by 2, half the height of 4. Code 9 lands where code
  // 0 does.
  for (const auto& c : cases) {
    const auto box = textBox("AB", {10, 20}, 0, c.origin, {4, 3});
    const Point bl = c.bottomLeft;
    const std::array<Point, 4> expected{bl, Point{bl.x + 6, bl.y}, Point{bl.x + 6, bl.y + 4},
                                        Point{bl.x, bl.y + 4}};
    EXPECT_EQ(box, expected) << "origin " << c.origin;
  }
}

// Turned 90 degrees about (10,20), the width of 6 runs up the y axis and the height of 4 runs
// toward negative x.
TEST(TextBox, TurnsAboutTheTextPoint) {
  const auto box = textBox("AB", {10, 20}, 90, 0, {4, 3});
  const std::array<Point, 4> expected{Point{10, 20}, Point{10, 26}, Point{6, 26}, Point{6, 20}};
  EXPECT_EQ(box, expected);
}

}  // namespace
}  // namespace cad
