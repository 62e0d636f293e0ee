/*
 * polylinePath returns the points unchanged when the polyline's second field is 0, and
 * splineThrough's 33 samples for these three points when it is 2.
 */
#include "common/drawing/entity.h"

#include <gtest/gtest.h>

#include "common/geometry/spline.h"

namespace cad {
namespace {

TEST(PolylinePath, PlainPolylinesKeepTheirPointsSplinesAreSampled) {
  const std::vector<Point> pts{{0, 0}, {10, 10}, {20, 0}};
  EXPECT_EQ(polylinePath(Polyline{pts, 0}), pts);
  EXPECT_EQ(polylinePath(Polyline{pts, 2}), splineThrough(pts));
  EXPECT_EQ(polylinePath(Polyline{pts, 2}).size(), 33u);
}

}  // namespace
}  // namespace cad
