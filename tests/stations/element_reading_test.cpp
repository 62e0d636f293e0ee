// Reading picked entities into alignment records: lines, arcs, clothoid groups (the
// attribute count by host version, the polyline head, turn and origin tangent) and the
// entities that are refused.
#include "stations/element_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/geometry/clothoid_series.h"
#include "stations/clothoid_element.h"
#include "tests/stations/support/clothoid_drawing.h"
#include "tests/stations/support/hosted_drawing.h"

namespace sokuten {
namespace {

using testing::HostedDrawing;

TEST(ReadElement, LineEndPointsLengthAndDirection) {
  HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {10, 10}, {10, -20});
  const ElementRead read = ReadElement(h.host, h.at(line), 3);
  ASSERT_EQ(PickRefusal::kNone, read.refusal);
  const AlignmentElement& e = read.element;
  EXPECT_EQ(ElementKind::kLine, e.kind);
  EXPECT_EQ(h.at(line), e.position);
  EXPECT_EQ(30, e.length);
  EXPECT_EQ(270, e.direction);
  EXPECT_EQ((cad::Point{10, -20}), (cad::Point{e.x2, e.y2}));
}

TEST(ReadElement, ArcSweepsCounterclockwiseFromStartToEnd) {
  struct Case {
    double start, end, sweep;
  };
  // The last two as the curve setting-out and clothoid drawing tools make them, with
  // angles outside [0, 360): the same arcs as from 296.58° to 323.78° and 0° to 61.35°.
  for (const Case& c : {Case{350, 20, 30}, Case{170, 10, 200}, Case{0, 90, 90},
                        Case{-63.42, 323.78, 27.2}, Case{0, 421.35, 61.35}}) {
    HostedDrawing h;
    const cad::Handle arc = testing::AddArc(h.drawing, {100, 200}, 1000, c.start, c.end);
    const ElementRead read = ReadElement(h.host, h.at(arc), 3);
    ASSERT_EQ(PickRefusal::kNone, read.refusal);
    const AlignmentElement& e = read.element;
    EXPECT_EQ(ElementKind::kArc, e.kind);
    EXPECT_NEAR(1000 * c.sweep * 3.14159265358979 / 180, e.length, 1e-9) << c.start;
    EXPECT_NEAR(100 + 1000 * std::cos(c.start * 3.14159265358979 / 180), e.x1, 1e-9);
    EXPECT_NEAR(200 + 1000 * std::sin(c.end * 3.14159265358979 / 180), e.y2, 1e-9);
  }
}

// A clothoid of A 100 m up to R 200 m (L 50 m) from (1000, 2000) along 30°.
struct StoredClothoid {
  std::vector<cad::Point> points =
      testing::ClothoidRunPoints({1000, 2000}, 30, 100, testing::MetreSamples(50));
};

TEST(ReadClothoidElement, AttributesInDrawingUnitsEndPointsTurnAndOriginTangent) {
  HostedDrawing h;
  const StoredClothoid stored;
  const cad::Handle group = testing::AddClothoidGroup(h.drawing, stored.points, 100, 200, 50);
  const ElementRead read = ReadElement(h.host, h.at(group), 3);
  ASSERT_EQ(PickRefusal::kNone, read.refusal);
  const AlignmentElement& e = read.element;
  EXPECT_EQ(ElementKind::kClothoid, e.kind);
  EXPECT_EQ(100000, e.parameterA);
  EXPECT_EQ(200000, e.radius);
  EXPECT_EQ(50000, e.length);
  EXPECT_EQ(stored.points.front(), (cad::Point{e.x1, e.y1}));
  EXPECT_EQ(stored.points.back(), (cad::Point{e.x2, e.y2}));
  EXPECT_TRUE(e.turnsLeft);
  EXPECT_NEAR(30, e.direction, 1e-9);
}

TEST(ReadClothoidElement, AttributeCountFollowsTheHostVersion) {
  struct Case {
    const char* version;
    bool read;
  };
  for (const Case& c : {Case{"901", true}, Case{"1000", true}, Case{"1000", false}}) {
    HostedDrawing h;
    h.drawing.hostVersion = c.version;
    const StoredClothoid stored;
    const cad::Handle group = testing::AddClothoidGroup(h.drawing, stored.points, 100, 200, 50);
    // Expecting the other version's count refuses the group.
    const int expected =
        c.read ? cad::clothoidAttributeCount(c.version) : cad::clothoidAttributeCount("901");
    const ElementRead read = ReadElement(h.host, h.at(group), expected);
    EXPECT_EQ(c.read ? PickRefusal::kNone : PickRefusal::kNotAnElement, read.refusal) << c.version;
  }
}

TEST(ReadElement, RefusesWhatIsNoLineArcOrClothoidGroup) {
  const StoredClothoid stored;
  struct Case {
    const char* what;
    std::function<cad::Handle(cad::Drawing&)> add;
    PickRefusal refusal;
  };
  const Case cases[] = {
      {"circle",
       [](cad::Drawing& d) {
         return d.add({0, 0, {}, cad::Circle{{0, 0}, 10}});
       },
       PickRefusal::kNotAnElement},
      {"bare polyline",
       [&](cad::Drawing& d) {
         return d.add({0, 0, {}, cad::Polyline{stored.points, 2}});
       },
       PickRefusal::kNotAnElement},
      {"width-line group, four attributes",
       [&](cad::Drawing& d) {
         return testing::AddGroupedPolyline(
             d, stored.points,
             {{"A(CL)", 100.0}, {"R(CL)", 200.0}, {"KAでの幅員", 3.0}, {"KEでの幅員", 3.0}});
       },
       PickRefusal::kNotAnElement},
      {"clothoid attributes, first member a line",
       [](cad::Drawing& d) {
         const cad::Handle g =
             d.add({0, 0, {}, cad::Group{{}, {{"A", 100.0}, {"R", 200.0}, {"L", 50.0}}}});
         d.addToGroup(g, {0, 0, {}, cad::Line{{0, 0}, {50000, 0}}});
         return g;
       },
       PickRefusal::kNotAnElement},
      {"clothoid attributes, empty group",
       [](cad::Drawing& d) {
         return d.add({0, 0, {}, cad::Group{{}, {{"A", 100.0}, {"R", 200.0}, {"L", 50.0}}}});
       },
       PickRefusal::kNotAnElement},
      {"A of 0",
       [&](cad::Drawing& d) { return testing::AddClothoidGroup(d, stored.points, 0, 200, 50); },
       PickRefusal::kBadClothoid},
      {"L of 0",
       [&](cad::Drawing& d) { return testing::AddClothoidGroup(d, stored.points, 100, 200, 0); },
       PickRefusal::kBadClothoid},
      {"L not a number",
       [&](cad::Drawing& d) {
         return testing::AddGroupedPolyline(
             d, stored.points, {{"A", 100.0}, {"R", 200.0}, {"L", std::string("長さ")}});
       },
       PickRefusal::kBadClothoid},
      {"no R",
       [&](cad::Drawing& d) {
         return testing::AddGroupedPolyline(d, stored.points,
                                            {{"A", 100.0}, {"名前", 200.0}, {"L", 50.0}});
       },
       PickRefusal::kBadClothoid},
      // The polyline is the clothoid A 100 m, L 50 m: other values would walk off it.
      {"L longer than the polyline's clothoid",
       [&](cad::Drawing& d) { return testing::AddClothoidGroup(d, stored.points, 100, 200, 50.01); },
       PickRefusal::kBadClothoid},
      {"A not the polyline's",
       [&](cad::Drawing& d) { return testing::AddClothoidGroup(d, stored.points, 60, 200, 50); },
       PickRefusal::kBadClothoid},
      // L 1000 m with A 100 m: the series is far past its reach (its point lies some
      // 1e26 units away); the stations would have been drawn there.
      {"L far beyond the reach of the series",
       [&](cad::Drawing& d) { return testing::AddClothoidGroup(d, stored.points, 100, 200, 1000); },
       PickRefusal::kBadClothoid},
      {"polyline of one vertex",
       [&](cad::Drawing& d) {
         return testing::AddClothoidGroup(d, {stored.points.front()}, 100, 200, 50);
       },
       PickRefusal::kBadClothoid},
      {"line of no length",
       [](cad::Drawing& d) {
         return testing::AddLine(d, {5, 5}, {5, 5});
       },
       PickRefusal::kZeroLength},
      {"arc of no sweep",
       [](cad::Drawing& d) {
         return testing::AddArc(d, {0, 0}, 100, 45, 45);
       },
       PickRefusal::kZeroLength},
  };
  for (const Case& c : cases) {
    HostedDrawing h;
    const cad::Handle picked = c.add(h.drawing);
    const ElementRead read = ReadElement(h.host, h.at(picked), 3);
    EXPECT_EQ(c.refusal, read.refusal) << c.what;
    EXPECT_EQ(ElementKind::kNone, read.element.kind) << c.what;
  }
}

// The turn from the middle vertex against the chord, as seen from the first vertex.
TEST(OrientClothoid, MiddleVertexClockwiseOfTheChordTurnsLeft) {
  const cad::Point origin{0, 0};
  auto at = [](double degrees) {
    return cad::Point{1000 * std::cos(degrees * 3.14159265358979 / 180),
                      1000 * std::sin(degrees * 3.14159265358979 / 180)};
  };
  const double sigma =
      cad::DirectionAngle(0, 0, cad::ClothoidX(100000, 50000), cad::ClothoidY(100000, 50000));
  // Chord at 5°, middle vertex at 355°: turns left, origin tangent 5° - σ.
  const ClothoidOrientation left = OrientClothoid(100000, 50000, origin, at(355), at(5));
  EXPECT_TRUE(left.turnsLeft);
  EXPECT_NEAR(5 - sigma, left.direction, 1e-9);
  // Chord at 85°, middle vertex at 95°: turns right, origin tangent 85° + σ.
  const ClothoidOrientation right = OrientClothoid(100000, 50000, origin, at(95), at(85));
  EXPECT_FALSE(right.turnsLeft);
  EXPECT_NEAR(85 + sigma, right.direction, 1e-9);
  // The geometry decides, not the sign of A: a mirrored drawing keeps its attribute.
  EXPECT_TRUE(OrientClothoid(-100000, 50000, origin, at(355), at(5)).turnsLeft);
  // A polyline of two vertices has no middle off the chord: the sign of A decides.
  EXPECT_TRUE(OrientClothoid(100000, 600, origin, at(5), at(5)).turnsLeft);
  EXPECT_FALSE(OrientClothoid(-100000, 600, origin, at(5), at(5)).turnsLeft);
}

}  // namespace
}  // namespace sokuten
