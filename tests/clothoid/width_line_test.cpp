#include "clothoid/width_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quellin {
namespace {

ClothoidPiece EggPiece(Bend bend) {
  ClothoidInputs in;
  in.eggMode = true;
  in.parameter = 100;
  in.startRadius = 200;
  in.endRadius = 100;
  in.bend = bend;
  in.step = 10;
  return *SampleClothoid(in, {500, 500}).piece;
}

// Which side of the tangent at P_k the point q lies on: +1 left, -1 right.
double SideOf(const ClothoidPiece& piece, std::size_t k, cad::Point q) {
  const double t = piece.directions[k] * std::numbers::pi / 180;
  const cad::Point p = piece.points[k];
  return std::copysign(1.0, std::cos(t) * (q.y - p.y) - std::sin(t) * (q.x - p.x));
}

// Widths 5 to 10 along the egg piece of L = 50: the offset grows from 5000 to 10000
// units linearly with the length, on the outside of the bend.
TEST(WidthLine, OffsetGrowsLinearlyOnTheOutside) {
  for (Bend bend : {Bend::Left, Bend::Right}) {
    const ClothoidPiece piece = EggPiece(bend);
    const std::vector<cad::Point> q = WidthLinePoints(piece, 5000, 10000, OuterSide(bend));
    ASSERT_EQ(piece.points.size(), q.size());
    ASSERT_EQ((std::vector<double>{50, 60, 70, 80, 90, 100}), piece.lengths);
    for (std::size_t k = 0; k < q.size(); ++k) {
      const double expected = 5000 + 100 * (piece.lengths[k] - 50);
      const cad::Point p = piece.points[k];
      EXPECT_NEAR(expected, std::hypot(q[k].x - p.x, q[k].y - p.y), 1e-6) << k;
      // Outside: to the right of a left bend, to the left of a right bend.
      EXPECT_EQ(bend == Bend::Left ? -1 : 1, SideOf(piece, k, q[k])) << k;
    }
    const std::vector<cad::Point> inner = WidthLinePoints(piece, 5000, 10000, InnerSide(bend));
    EXPECT_EQ(bend == Bend::Left ? 1 : -1, SideOf(piece, 3, inner[3]));
  }
}

TEST(WidthLine, SidesByBend) {
  EXPECT_EQ(90, OuterSide(Bend::Right));
  EXPECT_EQ(270, OuterSide(Bend::Left));
  EXPECT_EQ(270, InnerSide(Bend::Right));
  EXPECT_EQ(90, InnerSide(Bend::Left));
}

}  // namespace
}  // namespace quellin
