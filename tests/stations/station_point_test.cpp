// keisan: points and left-hand normals on lines, arcs and clothoids walked either way,
// and station points on clothoid groups lying on the drawn polyline's curve.
#include "stations/station_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/drawing/entity.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"
#include "stations/clothoid_element.h"
#include "tests/stations/support/clothoid_check.h"
#include "tests/stations/support/clothoid_drawing.h"
#include "tests/stations/support/line_record.h"

namespace sokuten {
namespace {

// Floating-point noise of a few polar offsets on coordinates of some 100 m.
constexpr double kNoise = 1e-9;

TEST(Keisan, LineFromItsFirstOrSecondPointWithTheNormalOnTheLeftOfTheWalk) {
  StationPoint p;
  keisan(testing::LineRecord(0, 0, 25000, 0, false), 10000, p);
  EXPECT_EQ(10000, p.x);
  EXPECT_EQ(0, p.y);
  EXPECT_EQ(90, p.normal);
  // Walked reversed: measured from (25000, 0), normal on the right of the line's own
  // direction.
  keisan(testing::LineRecord(0, 0, 25000, 0, true), 10000, p);
  EXPECT_NEAR(15000, p.x, kNoise);
  EXPECT_NEAR(0, p.y, kNoise);
  EXPECT_EQ(270, p.normal);
}

AlignmentElement Arc(bool reversed) {
  AlignmentElement e;
  e.kind = ElementKind::kArc;
  e.centreX = 1000;
  e.centreY = 2000;
  e.radius = 10000;
  e.startAngle = 350;
  e.endAngle = 80;
  e.length = e.radius * 2 * 3.14159265358979 * (90.0 / 360);
  e.reversed = reversed;
  return e;
}

TEST(Keisan, ArcCounterclockwiseNormalToTheCentreClockwiseAwayFromIt) {
  const double quarter = 10000 * 2 * 3.14159265358979 / 4;
  StationPoint p;
  // Counterclockwise from 350°: a third of the way is at 20°, the normal points at the
  // centre (the left of a counterclockwise walk).
  keisan(Arc(false), quarter / 9 * 3, p);
  EXPECT_NEAR(1000 + 10000 * std::cos(20 * std::numbers::pi / 180), p.x, kNoise);
  EXPECT_NEAR(2000 + 10000 * std::sin(20 * std::numbers::pi / 180), p.y, kNoise);
  EXPECT_NEAR(350 + 30 - 180, p.normal, kNoise);  // angles are not wrapped
  // Clockwise from 80°: the same distance is at 50°, the normal points outwards.
  keisan(Arc(true), quarter / 9 * 3, p);
  EXPECT_NEAR(1000 + 10000 * std::cos(50 * std::numbers::pi / 180), p.x, kNoise);
  EXPECT_NEAR(2000 + 10000 * std::sin(50 * std::numbers::pi / 180), p.y, kNoise);
  EXPECT_NEAR(50, p.normal, kNoise);
}

// A clothoid of A 60 m, L 40 m from (5000, -3000) along 30°, bending either way.
AlignmentElement Clothoid(bool turnsLeft, bool reversed) {
  AlignmentElement e;
  e.kind = ElementKind::kClothoid;
  e.x1 = 5000;
  e.y1 = -3000;
  e.direction = 30;
  e.parameterA = turnsLeft ? 60000 : -60000;
  e.length = 40000;
  e.turnsLeft = turnsLeft;
  e.reversed = reversed;
  return e;
}

TEST(Keisan, ClothoidPointsFromItsOriginAndTheNormalTable) {
  const double tau = cad::ClothoidTau(60000, 15000);
  const double tauFar = cad::ClothoidTau(60000, 25000);
  struct Case {
    bool forward, turnsLeft;
    double normal;  // at 15 m from the entry
    double fromOrigin;
  };
  const Case cases[] = {
      {true, true, 30 + tau + 90, 15000},
      {true, false, 30 - tau + 90, 15000},
      {false, true, 30 + tauFar - 90, 25000},
      {false, false, 30 - tauFar - 90, 25000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward << c.turnsLeft);
    StationPoint p;
    keisan(Clothoid(c.turnsLeft, !c.forward), 15000, p);
    EXPECT_NEAR(c.normal, p.normal, kNoise);
    // The point in the clothoid's own frame, turned onto the origin tangent.
    const double x = cad::ClothoidX(60000, c.fromOrigin);
    const double y = cad::ClothoidY(60000, c.fromOrigin) * (c.turnsLeft ? 1 : -1);
    const cad::Point expected = cad::rotateAbout({5000 + x, -3000 + y}, {5000, -3000}, 30);
    EXPECT_NEAR(expected.x, p.x, 1e-6);
    EXPECT_NEAR(expected.y, p.y, 1e-6);
  }
}

TEST(Keisan, OtherKindsLeaveThePointAsItWas) {
  StationPoint p{1, 2, 3};
  keisan(AlignmentElement{}, 500, p);
  EXPECT_EQ(1, p.x);
  EXPECT_EQ(2, p.y);
  EXPECT_EQ(3, p.normal);
}

// Stations every 0.25 m on stored clothoids, read back as the tool reads them, lie
// within 1 mm of the curve the drawn polyline stands for; so do their end points.
TEST(Keisan, StationsOnAClothoidLieOnItsDrawnPolyline) {
  struct Case {
    const char* what;
    std::vector<cad::Point> points;
    double a, length;
  };
  const Case cases[] = {
      {"set-out, left, along 30°",
       testing::ClothoidRunPoints({1000, 2000}, 30, 100, testing::MetreSamples(50)), 100, 50},
      {"set-out, right, along 250°",
       testing::ClothoidRunPoints({-4000, 7000}, 250, -40, testing::MetreSamples(20)), -40, 20},
      {"set-out, left, L 3.5 m",
       testing::ClothoidRunPoints({0, 0}, 123, 30, testing::MetreSamples(3.5)), 30, 3.5},
      {"drawn in the drawing's axes, left",
       testing::ClothoidAxesPoints({500, 500}, 100, testing::MetreSamples(100)), 100, 100},
      {"drawn in the drawing's axes, right",
       testing::ClothoidAxesPoints({500, 500}, -100, testing::MetreSamples(100)), -100, 100},
  };
  for (const Case& c : cases) {
    const std::vector<cad::Point>& pts = c.points;
    const ClothoidOrientation o =
        OrientClothoid(c.a * 1000, c.length * 1000, pts.front(), pts[pts.size() / 2], pts.back());
    EXPECT_EQ(c.a > 0, o.turnsLeft) << c.what;
    AlignmentElement e;
    e.kind = ElementKind::kClothoid;
    e.x1 = pts.front().x;
    e.y1 = pts.front().y;
    e.parameterA = c.a * 1000;
    e.length = c.length * 1000;
    e.turnsLeft = o.turnsLeft;
    e.direction = o.direction;
    EXPECT_LT(testing::WorstOffsetFromPolyline(e, pts), 1) << c.what;
    // The far end is the polyline's last vertex, the start its first.
    for (bool reversed : {false, true}) {
      e.reversed = reversed;
      StationPoint end;
      keisan(e, e.length, end);
      const cad::Point expectedEnd = reversed ? pts.front() : pts.back();
      EXPECT_LT(std::hypot(end.x - expectedEnd.x, end.y - expectedEnd.y), 1) << c.what;
    }
  }
}

}  // namespace
}  // namespace sokuten
