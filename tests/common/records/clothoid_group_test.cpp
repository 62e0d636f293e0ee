// The clothoid group: written on a host and read back, the sign rule of A against the
// way the written polyline bends, and the groups the reader refuses.
#include "common/records/clothoid_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/drawing/units.h"
#include "common/geometry/clothoid_series.h"
#include "common/host/drawing_host.h"
#include "tests/common/host/fake_user.h"

namespace cad {
namespace {

// The lengths 0, 1, ... 40 m.
std::vector<double> everyMetre() {
  // Whole numbers step exactly in a double, so the loop ends after 40 itself and yields 41
  // lengths: one sample per metre of the 40 m test curve.
  std::vector<double> lengths;
  for (double s = 0; s <= 40; ++s) lengths.push_back(s);
  return lengths;
}

// The rule under test: a positive A means a left turn and a negative A a right turn.
// clothoidTurnsLeft reads the turn back from the sign alone.
TEST(ClothoidGroup, SignOfAForTheTurn) {
  EXPECT_EQ(80, signedClothoidParameter(80, true));
  EXPECT_EQ(-80, signedClothoidParameter(80, false));
  EXPECT_TRUE(clothoidTurnsLeft(80));
  EXPECT_FALSE(clothoidTurnsLeft(-80));
}

// Versions 900 to 902 give the group one attribute more than the other versions shown, the empty
// version included, so the reader must be told which count to expect.
TEST(ClothoidGroup, AttributeCountFollowsTheHostVersion) {
  for (const char* version : {"900", "901", "902"}) EXPECT_EQ(4, clothoidAttributeCount(version));
  for (const char* version : {"1000", "903", ""}) EXPECT_EQ(3, clothoidAttributeCount(version));
}

// A 80 m, R 160 m, L 40 m from (5000, 7000) heading 30°, written and read back on both
// kinds of host version, bending either way.
TEST(ClothoidGroup, WrittenGroupReadsBack) {
  // Each of the four version and turn combinations gets its own drawing, user and host, so nothing
  // written in one pass is seen by the next.
  for (const std::string version : {"1000", "901"}) {
    for (const bool left : {true, false}) {
      const std::string what = version + (left ? " left" : " right");
      Drawing drawing;
      drawing.hostVersion = version;
      host_test::FakeUser user;
      DrawingHost host(drawing, user);
      // The values agree with A² = R·L: 80² = 6400 = 160 · 40. Only A carries the sign of the
      // turn.
      const ClothoidValues values{signedClothoidParameter(80, left), 160, 40};
      // One point per length gives 41 points in drawing units, starting at (5000, 7000) heading
      // 30°, with the last point at 40 m.
      const std::vector<Point> points =
          clothoidPoints(values.parameterA, everyMetre(), {5000, 7000}, 30, kUnitsPerMetre);

      writeClothoidGroup(host, points, values);

      EXPECT_TRUE(host.selection().empty()) << what;
      // The polyline lives inside the group, so the group is the only top-level entity.
      ASSERT_EQ(1u, drawing.topLevel().size()) << what;
      const Handle handle = drawing.topLevel().front();
      const auto& group = std::get<Group>(drawing.at(handle).shape);
      // Attributes come out in the order A, R, L, as numbers, with A signed while R and L stay as
      // given.
      EXPECT_EQ((std::vector<Attribute>{{"A", values.parameterA}, {"R", 160.0}, {"L", 40.0}}),
                group.attributes)
          << what;
      ASSERT_EQ(1u, group.members.size()) << what;
      EXPECT_EQ((Polyline{points, 2}), std::get<Polyline>(drawing.at(group.members[0]).shape))
          << what;

      // The group is read back from the position of its handle, expecting the attribute count of
      // the version it was written under.
      const ClothoidGroupReading reading =
          readClothoidGroup(host, host.positionOf(handle), clothoidAttributeCount(version));
      ASSERT_EQ(ClothoidGroupRead::kRead, reading.outcome) << what;
      EXPECT_EQ(values, reading.values) << what;
      EXPECT_EQ(points.front(), reading.origin) << what;
      EXPECT_EQ(points.back(), reading.end) << what;
      // The middle is the vertex at index 41 / 2 = 20, the point at 20 m along the curve.
      EXPECT_EQ(points[points.size() / 2], reading.middle) << what;
      // The sign of A says the turn: a curve bending counterclockwise bulges to the
      // right of its chord.
      const Point chord{reading.end.x - reading.origin.x, reading.end.y - reading.origin.y};
      const Point middle{reading.middle.x - reading.origin.x, reading.middle.y - reading.origin.y};
      // This is the z part of chord × middle. It is negative when the middle point lies clockwise
      // of the chord, that is, to its right looking from origin to end.
      const double side = chord.x * middle.y - chord.y * middle.x;
      EXPECT_EQ(left, side < 0) << what;
      EXPECT_EQ(left, clothoidTurnsLeft(reading.values.parameterA)) << what;

      // Expecting the other version's count, the group is not taken for one.
      const int other = clothoidAttributeCount(version == "1000" ? "901" : "1000");
      // For "1000" the other count is 4 (from "901"), and for "901" it is 3. Either mismatch makes
      // the reader report no clothoid, not unusable values.
      EXPECT_EQ(ClothoidGroupRead::kNotClothoid,
                readClothoidGroup(host, host.positionOf(handle), other).outcome)
          << what;
    }
  }
}

TEST(ClothoidGroup, ReaderRefusesWhatIsNoUsableClothoidGroup) {
  // The polyline of the clothoid A 100 m, L 50 m, in drawing units.
  std::vector<double> lengths;
  for (double s = 0; s <= 50; ++s) lengths.push_back(s);
  // With A 100 m and L 50 m the radius at the end is A²/L = 10000 / 50 = 200 m, the R of the good
  // attributes.
  const std::vector<Point> points = clothoidPoints(100, lengths, {1000, 2000}, 30, kUnitsPerMetre);
  using Attributes = std::vector<Attribute>;
  struct Case {
    const char* what;
    Attributes attributes;
    std::vector<Shape> members;
    ClothoidGroupRead outcome;
  };
  // Each case below changes one thing from this group: the attribute names or order, text values,
  // the first member, or values that disagree with the polyline.
  const Attributes good{{"A", 100.0}, {"R", 200.0}, {"L", 50.0}};
  const Shape polyline = Polyline{points, 2};
  // A group that does not look like a clothoid group gives kNotClothoid. One that does, but whose
  // values are zero, negative, unreadable, too large or not matching its polyline, gives
  // kUnusableValues.
  const Case cases[] = {
      {"the clothoid group", good, {polyline}, ClothoidGroupRead::kRead},
      {"attributes in another order", {{"L", 50.0}, {"A", 100.0}, {"R", 200.0}}, {polyline},
       ClothoidGroupRead::kRead},
      {"texts that read as numbers",
       {{"A", std::string("100")}, {"R", std::string("200m")}, {"L", std::string(" 5 0")}},
       {polyline}, ClothoidGroupRead::kRead},
      {"a width line's four attributes",
       {{"A(CL)", 100.0}, {"R(CL)", 200.0}, {"KAでの幅員", 3.0}, {"KEでの幅員", 3.0}},
       {polyline}, ClothoidGroupRead::kNotClothoid},
      {"first member a line", good, {Line{{0, 0}, {50000, 0}}, polyline},
       ClothoidGroupRead::kNotClothoid},
      {"no member", good, {}, ClothoidGroupRead::kNotClothoid},
      {"A of 0", {{"A", 0.0}, {"R", 200.0}, {"L", 50.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"L of 0", {{"A", 100.0}, {"R", 200.0}, {"L", 0.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"L negative", {{"A", 100.0}, {"R", 200.0}, {"L", -50.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"L a word", {{"A", 100.0}, {"R", 200.0}, {"L", std::string("長さ")}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"R too large for a double", {{"A", 100.0}, {"R", std::string("1e400")}, {"L", 50.0}},
       {polyline}, ClothoidGroupRead::kUnusableValues},
      {"R too large in drawing units", {{"A", 100.0}, {"R", 1e306}, {"L", 50.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"no R", {{"A", 100.0}, {"名前", 200.0}, {"L", 50.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      {"polyline of one vertex", good, {Polyline{{points.front()}, 2}},
       ClothoidGroupRead::kUnusableValues},
      {"L a little longer than the polyline's", {{"A", 100.0}, {"R", 200.0}, {"L", 50.01}},
       {polyline}, ClothoidGroupRead::kUnusableValues},
      {"A not the polyline's", {{"A", 60.0}, {"R", 200.0}, {"L", 50.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
      // The series far past its reach: its point lies some 1e26 units away.
      {"L far beyond the polyline's", {{"A", 100.0}, {"R", 200.0}, {"L", 1000.0}}, {polyline},
       ClothoidGroupRead::kUnusableValues},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    // The group is built straight into the drawing, not through writeClothoidGroup, so malformed
    // attributes and members can be placed in it.
    const Handle group = drawing.add({0, 0, {}, Group{{}, c.attributes}});
    for (const Shape& member : c.members) drawing.addToGroup(group, {0, 0, {}, member});
    host_test::FakeUser user;
    DrawingHost host(drawing, user);
    // Every case expects three attributes, so the width line's four attributes already differ in
    // count.
    const ClothoidGroupReading reading = readClothoidGroup(host, host.positionOf(group), 3);
    EXPECT_EQ(c.outcome, reading.outcome) << c.what;
    // Both accepted variants, the reordered one and the textual one, must yield A 100, R 200, L
    // 50, so " 5 0" reads as 50 and "200m" as 200.
    if (reading.outcome == ClothoidGroupRead::kRead) {
      EXPECT_EQ((ClothoidValues{100, 200, 50}), reading.values) << c.what;
      EXPECT_EQ(points.front(), reading.origin) << c.what;
    }
  }
}

}  // namespace
}  // namespace cad
