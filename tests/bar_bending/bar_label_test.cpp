// The label's texts and where they go about the circle centre.
#include "bar_bending/bar_label.h"

#include <gtest/gtest.h>

namespace pellick {
namespace {

using cad::Point;

BarRecord Bar(std::int16_t number1, std::int16_t number2) {
  BarRecord r;
  r.number1 = number1;
  r.number2 = number2;
  r.count = 425;
  r.diameter = "D13";
  r.length = 10000;
  return r;
}

TEST(LabelTexts, MarkAndDescription) {
  EXPECT_EQ("12", MarkText(Bar(12, 0)));
  EXPECT_EQ("12-4", MarkText(Bar(12, 4)));
  EXPECT_EQ("425 - D13 X 10000", DescriptionText(Bar(12, 0)));
}

TEST(LayOutLabel, SymbolAndMarkByTheLengthOfTheMark) {
  struct Case {
    std::int16_t number1, number2;
    double s;
    Point symbol, mark;
  } cases[] = {
      {1, 0, 1, {-2.8, -1.74}, {2.1, -2.6}},          // 1 character
      {12, 0, 1, {-3.3, -1.74}, {2.9, -2.6}},         // 2
      {123, 0, 1, {-2.8, -0.54}, {3.2, -2.6}},        // 3
      {12, 4, 1, {-2.8, -0.54}, {3.2, -2.6}},         // 4: "12-4"
      {123, 4, 1, {0, 0}, {0, 0}},                    // 5: on the centre
      {1, 0, 50, {-2.8 * 50, -1.74 * 50}, {2.1 * 50, -2.6 * 50}},
      {12, 4, 20, {-2.8 * 20, -0.54 * 20}, {3.2 * 20, -2.6 * 20}},
  };
  for (const Case& c : cases) {
    const LabelLayout l = LayOutLabel(Bar(c.number1, c.number2), {0, 0}, c.s);
    const std::string name = MarkText(Bar(c.number1, c.number2)) + " s " + std::to_string(c.s);
    EXPECT_EQ(c.symbol, l.symbol.at) << name;
    EXPECT_EQ(c.mark, l.mark.at) << name;
    EXPECT_EQ(0, l.symbol.origin);
    EXPECT_EQ(3.5, l.symbol.size);
    EXPECT_EQ(2, l.mark.origin);
    EXPECT_EQ(2.5, l.mark.size);
  }
}

TEST(LayOutLabel, AboutTheCentreWithSecondSymbolDescriptionAndAverage) {
  BarRecord r = Bar(1, 0);
  r.symbol = "S";
  r.symbol2 = "R";
  r.average = true;
  const LabelLayout l = LayOutLabel(r, {1000, 2000}, 20);
  EXPECT_EQ("S", l.symbol.text);
  EXPECT_EQ((Point{1000 - 2.8 * 20, 2000 - 1.74 * 20}), l.symbol.at);
  ASSERT_TRUE(l.symbol2.has_value());
  EXPECT_EQ("R", l.symbol2->text);
  EXPECT_EQ((Point{1000 + 2.1 * 20, 2000 + 0.64 * 20}), l.symbol2->at);
  EXPECT_EQ(2, l.symbol2->origin);
  EXPECT_EQ(2.5, l.symbol2->size);
  EXPECT_EQ("1", l.mark.text);
  EXPECT_EQ((Point{1000 + 2.1 * 20, 2000 - 2.6 * 20}), l.mark.at);
  EXPECT_EQ("425 - D13 X 10000", l.description.text);
  EXPECT_EQ((Point{1000 + 6.3 * 20, 2000 - 3.5 * 20}), l.description.at);
  EXPECT_EQ(0, l.description.origin);
  ASSERT_TRUE(l.average.has_value());
  EXPECT_EQ(" (平均長)", l.average->text);
  // After the 17 characters of the description, half a text height each.
  EXPECT_EQ((Point{1000 + 6.3 * 20 + 17 * 3.5 * 0.5 * 20, 2000 - 3.5 * 20}), l.average->at);
  EXPECT_EQ(3.5, l.average->size);
}

TEST(LayOutLabel, NoSecondSymbolOrAverageWhenTheRecordHasNone) {
  const LabelLayout l = LayOutLabel(Bar(3, 0), {0, 0}, 1);
  EXPECT_FALSE(l.symbol2.has_value());
  EXPECT_FALSE(l.average.has_value());
}

}  // namespace
}  // namespace pellick
