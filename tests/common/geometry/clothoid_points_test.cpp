// clothoidPoints: the clothoid at given lengths from its origin, placed by origin,
// direction and scale, checked against the clothoid computed another way (its
// Fresnel integrals by Simpson's rule, turned with the full-precision pi).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/geometry/clothoid_series.h"

namespace cad {
namespace {

// The clothoid of parameter a at arc length s in its own frame: x = ∫ cos(t²/2a²),
// y = ∫ sin(t²/2a²) from 0 to s, mirrored for a < 0.
Point integratedPoint(double a, double s) {
  const int steps = 2000;
  const double h = s / steps;
  double x = 0, y = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = i * h;
    const double weight = (i == 0 || i == steps) ? 1 : (i % 2 == 1 ? 4 : 2);
    const double angle = t * t / (2 * a * a);
    x += weight * std::cos(angle);
    y += weight * std::sin(angle);
  }
  return {x * h / 3, (a < 0 ? -1 : 1) * y * h / 3};
}

TEST(ClothoidPoints, PlacedByOriginDirectionAndScale) {
  struct Case {
    const char* what;
    double a;
    Point origin;
    double direction;  // degrees
    double scale;
    std::vector<double> lengths;
  };
  // Each turns at most a radian, where the series agrees with the integrals to far
  // below the tolerance.
  const Case cases[] = {
      {"own frame", 100, {0, 0}, 0, 1, {0, 10, 25, 50}},
      {"heading north, metres to millimetres", 2, {1000, 2000}, 90, 1000, {0, 0.5, 1, 1.5, 2}},
      {"bending clockwise, heading south-west", -60, {-5000, 300}, 215, 1000, {0, 20, 40}},
      {"bending clockwise, turned half a radian", -80, {7e5, -3e5}, 300, 1000, {0, 1, 40, 80}},
  };
  for (const Case& c : cases) {
    const std::vector<Point> points =
        clothoidPoints(c.a, c.lengths, c.origin, c.direction, c.scale);
    ASSERT_EQ(c.lengths.size(), points.size()) << c.what;
    const double turn = c.direction * std::numbers::pi / 180;
    for (std::size_t i = 0; i < c.lengths.size(); ++i) {
      const Point own = integratedPoint(c.a, c.lengths[i]);
      const double x = c.origin.x + c.scale * (own.x * std::cos(turn) - own.y * std::sin(turn));
      const double y = c.origin.y + c.scale * (own.x * std::sin(turn) + own.y * std::cos(turn));
      const double tolerance = 1e-6 * c.scale;
      EXPECT_NEAR(x, points[i].x, tolerance) << c.what << " at " << c.lengths[i];
      EXPECT_NEAR(y, points[i].y, tolerance) << c.what << " at " << c.lengths[i];
    }
    // At length 0 the origin itself, not a point computed near it.
    EXPECT_EQ(c.origin, points.front()) << c.what;
  }
}

}  // namespace
}  // namespace cad
