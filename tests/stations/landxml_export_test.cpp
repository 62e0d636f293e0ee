// The picked alignment as LandXML: the elements in walking order, each starting at the
// chainage its stations are marked from and lying where the walk puts its points; the
// file valid against the LandXML 1.2 schema part.
#include "stations/landxml_export.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stations/station_point.h"
#include "tests/stations/support/example_alignment.h"
#include "tests/stations/support/read_alignment.h"
#include "tests/support/xmllint.h"

namespace sokuten {
namespace {

const cad::LandXmlStamp kStamp{"2024-05-01", "13:45:00"};

struct Example {
  testing::ExampleAlignment ex = testing::MakeExampleAlignment();
  testing::HostedDrawing h{ex.drawing};
  Alignment alignment = testing::ReadAlignment(
      h, {ex.line1, ex.clothoid1, ex.arc1, ex.clothoid2, ex.line2, ex.arc2, ex.line3});
};

// The walk's point at s along element e, in metres.
cad::Point WalkPoint(const AlignmentElement& e, double s) {
  StationPoint p;
  keisan(e, s, p);
  return {p.x / 1000, p.y / 1000};
}

cad::Point StartOf(const cad::AlignmentElement& e) {
  return std::visit([](const auto& element) { return element.start; }, e);
}
cad::Point EndOf(const cad::AlignmentElement& e) {
  return std::visit([](const auto& element) { return element.end; }, e);
}
double StationOf(const cad::AlignmentElement& e) {
  return std::visit([](const auto& element) { return element.staStart; }, e);
}

// The example alignment from NO.10+5.000 (205 m at a 20 m interval): line – clothoid
// from its origin – arc – clothoid towards its origin – line drawn from its far end –
// arc walked clockwise – line.
TEST(ExchangeAlignment, ElementsInWalkingOrderFromTheStationChainages) {
  Example e;
  const double start = 10 * 20000 + 5000;
  const cad::Alignment x = ExchangeAlignment(e.alignment, start);
  EXPECT_EQ("線形", x.name);
  EXPECT_EQ(205, x.staStart);
  ASSERT_EQ(7u, x.elements.size());

  constexpr double kInf = cad::kInfiniteRadius;
  struct Expected {
    std::size_t kind;  // 0 line, 1 curve, 2 spiral
    cad::Rotation rot;
    double radiusStart, radiusEnd;  // spirals; a curve's radius as both
  };
  const auto ccw = cad::Rotation::Counterclockwise;
  const auto cw = cad::Rotation::Clockwise;
  const Expected expected[] = {
      {0, ccw, 0, 0},      {2, ccw, kInf, 80},   {1, ccw, 80, 80}, {2, ccw, 80, kInf},
      {0, ccw, 0, 0},      {1, cw, 100, 100},    {0, ccw, 0, 0},
  };
  const std::vector<double> starts = ElementStartChainages(e.alignment, start);
  for (int i = 1; i <= e.alignment.count(); ++i) {
    SCOPED_TRACE(i);
    const AlignmentElement& record = e.alignment[i];
    const cad::AlignmentElement& element = x.elements[static_cast<std::size_t>(i - 1)];
    const Expected& want = expected[i - 1];
    ASSERT_EQ(want.kind, element.index());
    // The same chainages as the station walk, the same length, the same end points.
    EXPECT_EQ(starts[static_cast<std::size_t>(i)] / 1000, StationOf(element));
    EXPECT_NEAR(record.length / 1000, cad::ElementLength(element), 1e-9);
    const cad::Point from = WalkPoint(record, 0);
    const cad::Point to = WalkPoint(record, record.length);
    EXPECT_NEAR(from.x, StartOf(element).x, 1e-9);
    EXPECT_NEAR(from.y, StartOf(element).y, 1e-9);
    EXPECT_NEAR(to.x, EndOf(element).x, 1e-9);
    EXPECT_NEAR(to.y, EndOf(element).y, 1e-9);
    if (const auto* curve = std::get_if<cad::AlignmentCurve>(&element)) {
      EXPECT_EQ(want.rot, curve->rot);
      EXPECT_DOUBLE_EQ(want.radiusStart, curve->radius);
    }
    if (const auto* spiral = std::get_if<cad::AlignmentSpiral>(&element)) {
      EXPECT_EQ(want.rot, spiral->rot);
      // INF exactly at the origin end, the curve's radius at the other.
      EXPECT_DOUBLE_EQ(want.radiusStart, spiral->radiusStart);
      EXPECT_DOUBLE_EQ(want.radiusEnd, spiral->radiusEnd);
    }
  }
  EXPECT_NEAR(e.alignment.totalLength() / 1000, cad::alignmentLength(x), 1e-9);
}

// A station in the middle of the second clothoid (walked towards its origin) lies on
// the spiral the file describes: placed back from the file's start, end and radius, the
// clothoid gives the walk's point there.
TEST(ExchangeAlignment, TheSpiralsPlaceTheClothoidTheStationsWereMarkedOn) {
  Example e;
  const cad::Alignment x = ExchangeAlignment(e.alignment, 0);
  for (int i : {2, 4}) {
    SCOPED_TRACE(i);
    const AlignmentElement& record = e.alignment[i];
    const auto placed = cad::placeClothoid(std::get<cad::AlignmentSpiral>(x.elements[i - 1]));
    ASSERT_TRUE(placed.has_value());
    EXPECT_NEAR(record.x1 / 1000, placed->origin.x, 1e-9);
    EXPECT_NEAR(record.y1 / 1000, placed->origin.y, 1e-9);
    EXPECT_NEAR(record.direction, placed->direction, 1e-9);
    EXPECT_EQ(record.turnsLeft, placed->turnsLeft);
    EXPECT_NEAR(std::fabs(record.parameterA) / 1000, placed->parameterA, 1e-9);
  }
}

TEST(LandXmlFile, ValidAgainstTheSchemaWithTheWalksStations) {
  Example e;
  const std::string text = LandXmlFile(e.alignment, 10 * 20000 + 5000, kStamp);
  EXPECT_EQ(0, cad::testing::Xmllint(text)) << text;
  // 50 + 20 + 80 × (70° − 2 × 0.125 rad) + 20 + 39 + 100 × 50° + 40 = 334.004901 m.
  EXPECT_NE(std::string::npos,
            text.find("<Alignment name=\"線形\" length=\"334.004901\" staStart=\"205.000000\">"))
      << text;
  // The first clothoid leaves its origin at the end of the 50 m line.
  EXPECT_NE(std::string::npos,
            text.find("<Spiral spiType=\"clothoid\" rot=\"ccw\" radiusStart=\"INF\" "
                      "radiusEnd=\"80.000000\" length=\"20.000000\" staStart=\"255.000000\">\n"
                      "          <Start>0.000000 50.000000</Start>"))
      << text;
}

}  // namespace
}  // namespace sokuten
