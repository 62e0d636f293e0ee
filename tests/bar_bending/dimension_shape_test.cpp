// Dimension proposals for lines, standard bending radii and the "R=" marks.
#include "bar_bending/dimension_shape.h"

#include <gtest/gtest.h>

#include "common/geometry/polar.h"
#include "tests/bar_bending/hosted_run.h"

namespace pellick {
namespace {

using cad::Point;

// The proposals' through points come from PolarX/PolarY with the truncated pi, so
// points on an axis are off by about 1e-13 of the offset.
constexpr double kPolarNoise = 1e-9;

void ExpectNear(Point expected, Point actual, const char* what) {
  // Each coordinate is compared separately within kPolarNoise, labelled with what.
  EXPECT_NEAR(expected.x, actual.x, kPolarNoise) << what;
  EXPECT_NEAR(expected.y, actual.y, kPolarNoise) << what;
}

TEST(StandardBendRadius, ByTheLastTwoCharactersOfTheDiameter) {
  // Only the last two characters count: "13" and "SD13" give the same 140 as "D13". "D6", "", D10,
  // D35 and D51 have no standard radius.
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
  // The first offer has its through point at from, offset at the line angle + 90°, with the ends
  // as given.
  const LineDimension first = proposals.current();
  ExpectNear({0, 400}, first.through, "first");
  EXPECT_EQ((Point{0, 0}), first.from);
  EXPECT_EQ((Point{1000, 0}), first.to);
  EXPECT_EQ(0, first.angle);

  // A refusal moves to the opposite side and exchanges the ends. The through point is then 400
  // from the new from, (1000, 0).
  proposals.refuse();
  const LineDimension second = proposals.current();
  ExpectNear({1000, -400}, second.through, "second");
  EXPECT_EQ((Point{1000, 0}), second.from);
  EXPECT_EQ((Point{0, 0}), second.to);
  EXPECT_EQ(0, second.angle);

  // A second refusal brings the first offer back, so the proposals cycle with period two.
  proposals.refuse();
  const LineDimension third = proposals.current();
  ExpectNear({0, 400}, third.through, "third");
  EXPECT_EQ((Point{0, 0}), third.from);
}

TEST(LineDimensionProposals, ALineDrawnDownwardsIsFirstOffsetTowardsPlusX) {
  LineDimensionProposals proposals({0, 0}, {0, -500}, 400);
  const LineDimension first = proposals.current();
  // Angle 270 + 90 wraps to 0°, so the first offset points along +x.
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
  // With s = 20, the text is (1000 − 0.5 × 20, 500 − 20) = (990, 480). The start is 140 along 0°
  // from the centre and the end 140 along 90°.
  EXPECT_EQ((Point{990, 480}), mark->text);
  EXPECT_EQ((Point{1140, 500}), mark->start);
  ExpectNear({1000, 640}, mark->end, "end");
}

TEST(RadiusMarkFor, NoMarkOffTheStandardRadiusOrOffTheAxes) {
  // Radius 145 is not the standard 140, and a missing standard radius gives no mark. Half arcs
  // (0→180, 90→270) and an end at 45° give none either.
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 145, 0, 90, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 0, 90, std::nullopt, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 0, 180, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 45, 90, 140, 50));
  EXPECT_FALSE(RadiusMarkFor({0, 0}, 140, 90, 270, 140, 50));
}

// One entity of every kind in the selection, at s = 50 with D13 bars, the current
// layer 7: the calls in order, with and without a dimension layer 4500.
TEST(DimensionShape, HostCallsInOrderForEveryKind) {
  using cad::testing::Num;
  const cad::Pen white{};
  for (const bool dimensionLayer : {true, false}) {
    cad::Drawing d;
    d.scaleA = 50;
    d.layers[7] = {"work", {}, 0, 1};
    // Only the name "X-D-STR-DIM-1" leads to setmodallayer(4500) in the expected calls. With
    // "D-STR-TXT" everything stays on layer 7.
    d.layers[4500] = {dimensionLayer ? "X-D-STR-DIM-1" : "D-STR-TXT", {}, 50, 1};
    d.modal.layer = 7;
    d.modal.dimensionText = {false, true, 3, 3.2};
    d.modal.dimensionParameters = {1.5, 2, 3, 4, 5};
    d.add({1, 0, white, cad::Line{{0, 0}, {1000, 0}}});
    d.add({2, 0, white, cad::Arc{{0, 0}, 140, 0, 90}});
    d.add({3, 0, white, cad::Circle{{500, 500}, 50}});
    d.add({4, 0, white, cad::Arrow{{0, 0}, {10, 10}, 1}});
    d.add({5, 0, white, cad::LinearDimension{{0, 0}, {10, 0}, {0, 5}, 0, "10"}});
    d.add({6, 0, white, cad::FixedText{"note", {0, 0}, 0, 0, {}}});
    d.add({7, 0, white, cad::Polyline{{{0, 0}, {10, 10}}, 0}});
    d.add({8, 0, white, cad::ScalableText{"note", {0, 0}, 0, 0, {}}});
    d.add({9, 0, white, cad::ArcDimension{{0, 0}, {10, 0}, {0, 10}, 10, "15"}});
    d.add({10, 0, white, cad::MarkSymbol{{0, 0}, 2}});
    d.add({11, 0, white, cad::Group{}});
    d.addToGroup(11, {12, 0, white, cad::Line{{0, 0}, {1, 1}}});
    // The line's first dimension is refused and the second accepted. None of the other kinds asks
    // a question.
    testing::HostedRun hosted(d,
                              "select #1 #2 #3 #4 #5 #6 #7 #8 #9 #10 #11\n"
                              "no \"この寸法線でよいですか？\"\nyes \"この寸法線でよいですか？\"\n");
    // D13 gives the standard radius 140, so the arc of radius 140 gets an R mark.
    hosted.run().record.diameter = "D13";
    hosted.Select();
    DimensionShape(hosted.run());

    // PolarX/PolarY results are formatted with Num, as the call log does, so their noise matches
    // the logged text exactly.
    const auto polar = [](double x0, double y0, double angle, double length) {
      return Num(cad::PolarX(x0, angle, length)) + ", " + Num(cad::PolarY(y0, angle, length));
    };
    // In the log, the answer 7 follows the scripted no and 6 the yes.
    const std::string ask = "box(4100, [加工図] この寸法線でよいですか？)";
    const std::string layer = dimensionLayer ? "4500" : "7";
    const std::string layerName = dimensionLayer ? "\"X-D-STR-DIM-1\"" : "\"D-STR-TXT\"";
    std::vector<std::string> expected = {"GetScale() -> 50/1",
                                         "getmodaldimtextattributeex()",
                                         "setmodaldimtextattributeex(true, false, 0, 3.2)",
                                         "setmodalpencolor(255, 255, 0)",
                                         "setmodalpenstyle(0)",
                                         "setmodalpenwidth(2)",
                                         "getsysmodallayer() -> 7",
                                         "getlayerdata(4500) -> " + layerName};
    if (dimensionLayer) expected.push_back("setmodallayer(4500)");
    const std::vector<std::string> walk = {
        "getselectheadposition() -> #1", "getselecttailposition() -> #11",
        // The line: offered above, refused, removed, offered below with the ends exchanged.
        "getselectnextposition(#1) -> #2", "getkind(#1) -> 1", "getline(#1)",
        "adddimensionsingle(0, 0, 1000, 0, " + polar(0, 0, 90, 400) + ", 0) -> #13", ask + " -> 7",
        "removeat(#13)",
        "adddimensionsingle(1000, 0, 0, 0, " + polar(1000, 0, 270, 400) + ", 0) -> #14",
        ask + " -> 6", "selectat(#14, true)",
        // The arc: its dimension, the radius mark, the arc dimension object at r + d.
        "getselectnextposition(#2) -> #3", "getkind(#2) -> 4", "getarc(#2)",
        "adddimensionarc(0, 0, " + polar(0, 0, 0, 140) + ", " + polar(0, 0, 90, 140) +
            ", 140) -> #15",
        "addgroup() -> #16", "addgroupline(#16, 0, 0, " + polar(0, 0, 0, 140) + ") -> #17",
        "addgroupline(#16, 0, 0, " + polar(0, 0, 90, 140) + ") -> #18",
        "addgroupfixedtext(#16, \"R=140\", -25, -50, 0, 8) -> #19", "selectat(#16, true)",
        "getmodaldimparameter()", "setmodaldimparameter(1.5, 0, 3, 4, 5)",
        "getlayerdata(4500) -> " + layerName};
    expected.insert(expected.end(), walk.begin(), walk.end());
    // Without a dimension layer, the current layer is read again before the arc dimension object
    // is added on it.
    if (!dimensionLayer) expected.push_back("getsysmodallayer() -> 7");
    const std::vector<std::string> rest = {
        "Database.addArcDimension(0, 0, 140, 540, 0, 90, layer " + layer +
            ", pen 255, 255, 0 width 2 style 0) -> #20",
        // The circle: from 90° round to 89.99999999°, no question.
        "getselectnextposition(#3) -> #4", "getkind(#3) -> 2", "getcircle(#3)",
        "adddimensionarc(500, 500, " + polar(500, 500, 90, 50) + ", " +
            polar(500, 500, 89.99999999, 50) + ", 50) -> #21",
        // Arrows, dimensions, texts, polylines and marks leave the selection; a
        // scalable text and a group stay.
        "getselectnextposition(#4) -> #5", "getkind(#4) -> 8", "selectat(#4, false)",
        "getselectnextposition(#5) -> #6", "getkind(#5) -> 16", "selectat(#5, false)",
        "getselectnextposition(#6) -> #7", "getkind(#6) -> 32", "selectat(#6, false)",
        "getselectnextposition(#7) -> #8", "getkind(#7) -> 64", "selectat(#7, false)",
        "getselectnextposition(#8) -> #9", "getkind(#8) -> 128",
        "getselectnextposition(#9) -> #10", "getkind(#9) -> 256", "selectat(#9, false)",
        "getselectnextposition(#10) -> #11", "getkind(#10) -> 512", "selectat(#10, false)",
        "getkind(#11) -> 1024", "setmodallayer(7)"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()))
        << "layer " << layer;
    // Left selected are the line, arc, circle, scalable text and group, plus accepted dimension
    // #14, mark group #16 and arc dimension #20. Refused #13 was removed, and #15 and #21 were
    // never selected.
    EXPECT_EQ((std::vector<cad::Handle>{1, 2, 3, 8, 11, 14, 16, 20}), hosted.Selected());
  }
}

}  // namespace
}  // namespace pellick
