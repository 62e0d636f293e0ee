// Dimension proposals for lines, standard bending radii and the "R=" marks.
#include "bar_bending/dimension_shape.h"

#include <gtest/gtest.h>

namespace pellick {
namespace {

using cad::Point;

// The proposals' through points come from PolarX/PolarY with the truncated pi, so
// points on an axis are off by about 1e-13 of the offset.
constexpr double kPolarNoise = 1e-9;

void ExpectNear(Point expected, Point actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, kPolarNoise) << what;
  EXPECT_NEAR(expected.y, actual.y, kPolarNoise) << what;
}

TEST(StandardBendRadius, ByTheLastTwoCharactersOfTheDiameter) {
  const std::pair<const char*, std::optional<std::int16_t>> cases[] = {
      {"D10", std::nullopt}, {"D13", 140}, {"D16", 170}, {"D19", 200},         {"D22", 240},
      {"D25", 270},          {"D29", 310}, {"D32", 340}, {"D35", std::nullopt}, {"D51", std::nullopt},
      {"", std::nullopt},    {"13", 140},  {"SD13", 140}, {"D6", std::nullopt}};
  for (const auto& [diameter, radius] : cases) {
    EXPECT_EQ(radius, StandardBendRadius(diameter)) << diameter;
  }
}

TEST(LineDimensionProposals, AlternateSidesAndExchangeTheEnds) {
  // A horizontal line of 1000 at s = 50: offset 8 × 50 = 400.
  LineDimensionProposals proposals({0, 0}, {1000, 0}, 400);
  const LineDimension first = proposals.current();
  ExpectNear({0, 400}, first.through, "first");
  EXPECT_EQ((Point{0, 0}), first.from);
  EXPECT_EQ((Point{1000, 0}), first.to);
  EXPECT_EQ(0, first.angle);

  proposals.refuse();
  const LineDimension second = proposals.current();
  ExpectNear({1000, -400}, second.through, "second");
  EXPECT_EQ((Point{1000, 0}), second.from);
  EXPECT_EQ((Point{0, 0}), second.to);
  EXPECT_EQ(0, second.angle);

  proposals.refuse();
  const LineDimension third = proposals.current();
  ExpectNear({0, 400}, third.through, "third");
  EXPECT_EQ((Point{0, 0}), third.from);
}

TEST(LineDimensionProposals, ALineDrawnDownwardsIsFirstOffsetTowardsPlusX) {
  LineDimensionProposals proposals({0, 0}, {0, -500}, 400);
  const LineDimension first = proposals.current();
  EXPECT_EQ(270, first.angle);
  ExpectNear({400, 0}, first.through, "first");
}

TEST(RadiusMarkFor, QuarterArcsOfTheStandardRadius) {
  const double s = 50;
  struct Case {
    double start, end, r;
    std::int16_t h, v;
    Point text;
    std::int16_t origin;
  } cases[] = {
      {0, 90, 140, 1, 1, {-0.5 * s, -s}, 8},
      {90, 180, 140, 2, 1, {0.5 * s, -s}, 6},
      {180, 270, 140, 2, 2, {0.5 * s, s}, 0},
      {270, 360, 140, 1, 2, {-0.5 * s, s}, 2},
      {270, 0, 140, 1, 2, {-0.5 * s, s}, 2},
      {0, 90, 139.6, 1, 1, {-0.5 * s, -s}, 8},  // rounds to 140
      {0.4, 89.6, 140, 1, 1, {-0.5 * s, -s}, 8},  // angles round onto the axes
  };
  for (const Case& c : cases) {
    const auto mark = RadiusMarkFor({0, 0}, c.r, c.start, c.end, 140, s);
    ASSERT_TRUE(mark.has_value()) << c.start << " " << c.end;
    EXPECT_EQ(c.h, mark->h) << c.start;
    EXPECT_EQ(c.v, mark->v) << c.start;
    EXPECT_EQ(c.text, mark->text) << c.start;
    EXPECT_EQ(c.origin, mark->origin) << c.start;
    EXPECT_EQ("R=140", mark->caption);
  }
}

TEST(RadiusMarkFor, TheMarkSitsAgainstTheCentreWhereverItIs) {
  const auto mark = RadiusMarkFor({1000, 500}, 140, 0, 90, 140, 20);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ((Point{990, 480}), mark->text);
  EXPECT_EQ((Point{1140, 500}), mark->start);
  ExpectNear({1000, 640}, mark->end, "end");
}

TEST(RadiusMarkFor, NoMarkOffTheStandardRadiusOrOffTheAxes) {
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 145, 0, 90, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 0, 90, std::nullopt, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 0, 180, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 45, 90, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 90, 270, 140, 50));
}

}  // namespace
}  // namespace pellick
