/*
 * Checks the point lists that intersections returns for each pair of Line, Circle, Arc and
 * PolylinePath, including the order of the points and the cases that give none. The results are
 * ordered along the first curve that is passed in, so swapping the arguments reverses the order.
 * An arc keeps only the points within its sweep, and a point shared by two segments of a path is
 * reported once. Curves whose bounding boxes lie apart give nothing, while boxes that only touch
 * still give the touching point. The last case runs a line against a sampled spline built by
 * splineThrough.
 */
#include "common/geometry/intersections.h"

#include <gtest/gtest.h>

#include "common/geometry/spline.h"

namespace cad {
namespace {

// One table row holds a label for failure messages, the two curves in the order passed, and the
// exact expected points in their expected order.
struct Case {
  const char* name;
  Curve first;
  Curve second;
  std::vector<Point> expected;
};

// Points of circles come from square roots and sines: equal up to rounding.
void expectNear(const std::vector<Point>& actual, const std::vector<Point>& expected,
                const char* name) {
  // This ASSERT returns only from this helper, so a size mismatch skips the point checks for this
  // case while the calling loop goes on to the next case.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << name << " point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << name << " point " << i;
  }
}

TEST(Intersections, LineSegments) {
  // Collinear segments give no points, whether they overlap or only meet end to end, and a
  // zero-length segment gives none either. Non-collinear segments whose ends touch still give the
  // shared point.
  const Case cases[] = {
      {"crossing", Line{{0, 0}, {10, 10}}, Line{{0, 10}, {10, 0}}, {{5, 5}}},
      {"parallel", Line{{0, 0}, {10, 0}}, Line{{0, 5}, {10, 5}}, {}},
      {"collinear overlap", Line{{0, 0}, {10, 0}}, Line{{5, 0}, {15, 0}}, {}},
      {"collinear end to end", Line{{0, 0}, {10, 0}}, Line{{10, 0}, {20, 0}}, {}},
      {"touching ends", Line{{0, 0}, {10, 0}}, Line{{10, 0}, {10, 10}}, {{10, 0}}},
      {"end on the middle", Line{{0, 0}, {10, 0}}, Line{{5, 5}, {5, 0}}, {{5, 0}}},
      {"falling short", Line{{0, 0}, {4, 0}}, Line{{5, -5}, {5, 5}}, {}},
      {"zero length", Line{{5, 0}, {5, 0}}, Line{{0, 0}, {10, 0}}, {}},
  };
  // Straight lines meet at exact points here: no tolerance.
  for (const Case& c : cases) EXPECT_EQ(intersections(c.first, c.second), c.expected) << c.name;
}

TEST(Intersections, LinesWithCirclesAndArcs) {
  const Line vertical{{3, -10}, {3, 10}};
  // The arc angles are in degrees, from start to end. The arc from 300 to 60 wraps through 0, so
  // its points come in sweep order: (3,-4) at about 306.9 degrees, then (3,4) at about 53.1
  // degrees. The circle-first row returns (5,0), at 0 degrees, before (-5,0).
  const Case cases[] = {
      {"line through circle", Line{{-10, 0}, {10, 0}}, Circle{{0, 0}, 5}, {{-5, 0}, {5, 0}}},
      {"reversed line", Line{{10, 0}, {-10, 0}}, Circle{{0, 0}, 5}, {{5, 0}, {-5, 0}}},
      {"circle first", Circle{{0, 0}, 5}, Line{{-10, 0}, {10, 0}}, {{5, 0}, {-5, 0}}},
      {"tangent", Line{{-10, 5}, {10, 5}}, Circle{{0, 0}, 5}, {{0, 5}}},
      {"inside", Line{{-1, 0}, {1, 0}}, Circle{{0, 0}, 5}, {}},
      {"arc 0 to 90", vertical, Arc{{0, 0}, 5, 0, 90}, {{3, 4}}},
      {"arc through 0", vertical, Arc{{0, 0}, 5, 300, 60}, {{3, -4}, {3, 4}}},
      {"arc on the far side", vertical, Arc{{0, 0}, 5, 90, 270}, {}},
      {"arc ends on the line", Line{{0, 0}, {10, 0}}, Arc{{0, 0}, 5, 0, 90}, {{5, 0}}},
  };
  for (const Case& c : cases) expectNear(intersections(c.first, c.second), c.expected, c.name);
}

TEST(Intersections, CirclesAndArcs) {
  // Concentric shapes give no points even where the arc lies on the circle. The arc from 0 to 180
  // drops (4,-3), which is at about 323 degrees and outside its sweep.
  const Case cases[] = {
      {"two points, along the first from 0 deg",
       Circle{{0, 0}, 5},
       Circle{{8, 0}, 5},
       {{4, 3}, {4, -3}}},
      {"touching outside", Circle{{0, 0}, 5}, Circle{{10, 0}, 5}, {{5, 0}}},
      {"apart", Circle{{0, 0}, 5}, Circle{{20, 0}, 5}, {}},
      {"one inside the other", Circle{{0, 0}, 5}, Circle{{1, 0}, 1}, {}},
      {"concentric", Circle{{0, 0}, 5}, Arc{{0, 0}, 5, 0, 90}, {}},
      {"arc keeps its sweep", Arc{{0, 0}, 5, 0, 180}, Circle{{8, 0}, 5}, {{4, 3}}},
  };
  for (const Case& c : cases) expectNear(intersections(c.first, c.second), c.expected, c.name);
}

TEST(Intersections, PolylinePaths) {
  const std::vector<Point> cornerPoints{{0, 0}, {10, 0}, {10, 10}};
  const std::vector<Point> crossing{{4, -5}, {5, 0}, {6, 5}};
  const PolylinePath corner{cornerPoints};
  // The path crosses the line at (4,0) on its first segment and (10,6) on its second, and these
  // come in path order or in line order depending on which curve is first. In the crossing row,
  // (5,0) is the vertex where two segments meet, and it appears once.
  const Case cases[] = {
      {"ordered along the path", corner, Line{{2, -2}, {12, 8}}, {{4, 0}, {10, 6}}},
      {"ordered along the line", Line{{12, 8}, {2, -2}}, corner, {{10, 6}, {4, 0}}},
      {"shared vertex counted once",
       Line{{0, 0}, {10, 0}},
       PolylinePath{crossing},
       {{5, 0}}},
      {"path and circle", corner, Circle{{10, 0}, 2}, {{8, 0}, {10, 2}}},
  };
  for (const Case& c : cases) expectNear(intersections(c.first, c.second), c.expected, c.name);
}

// Curves whose boxes lie apart are passed over whole; curves whose boxes only touch,
// or meet within the tolerance, still give their point.
TEST(Intersections, BoxesApartOrTouching) {
  const std::vector<Point> wavePoints{{0, 0}, {10, 5}, {20, 0}, {30, 5}};
  const PolylinePath wave{wavePoints};
  // The wave's lowest points lie on y = 0, so a line at y = -1 misses it while a line at y = 0
  // touches it at (0,0) and (20,0). An empty path gives nothing.
  const Case cases[] = {
      {"path above the line", Line{{0, -1}, {30, -1}}, wave, {}},
      {"path beside the line", Line{{31, 0}, {31, 10}}, wave, {}},
      {"line touching the path's lowest points", Line{{-5, 0}, {35, 0}}, wave, {{0, 0}, {20, 0}}},
      {"line touching the path's end", Line{{30, 5}, {40, 5}}, wave, {{30, 5}}},
      {"path ending on the line's end", wave, Line{{30, 5}, {30, 50}}, {{30, 5}}},
      {"circle touching a line", Circle{{0, 0}, 5}, Line{{5, -5}, {5, 5}}, {{5, 0}}},
      {"arc away from a line its circle reaches", Arc{{0, 0}, 5, 90, 270}, Line{{4, -5}, {4, 5}}, {}},
      {"empty path", PolylinePath{}, Line{{0, 0}, {10, 0}}, {}},
  };
  for (const Case& c : cases) expectNear(intersections(c.first, c.second), c.expected, c.name);
}

TEST(Intersections, LineCrossesASplineOnce) {
  const std::vector<Point> splinePoints = splineThrough({{0, 0}, {10, 5}, {20, 0}, {30, 5}});
  const PolylinePath spline{splinePoints};
  // x = 14 falls between two samples, so the point is taken on the line itself.
  const std::vector<Point> found = intersections(Line{{14, -10}, {14, 10}}, spline);
  ASSERT_EQ(found.size(), 1u);
  // The spline is kept as sampled points joined by straight pieces. x = 14 falls between two
  // samples, so the point is found on the line and its x stays exactly 14.
  EXPECT_EQ(found[0].x, 14);
  // Between the neighbouring given points, on the curve's way down.
  EXPECT_GT(found[0].y, 0);
  EXPECT_LT(found[0].y, 5);
}

}  // namespace
}  // namespace cad
