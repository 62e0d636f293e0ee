// The alignment model: elements built from drawing units, in metres, joined up.
#include "common/alignment/alignment_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/symmetric_curve.h"

namespace cad {
namespace {

using test::kA;
using test::kL;
using test::kArcMetres;
using test::kR;
using test::SymmetricCurve;

void ExpectNear(Point expected, Point actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-9) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-9) << what;
}

TEST(AlignmentBuilder, AClothoidLeavingItsOriginEndsWhereTheSeriesSays) {
  AlignmentBuilder b("A");
  b.addClothoid({100000, 0}, 0, kA, kL, true, true, 0);
  const Alignment built = b.build();
  const auto& s = std::get<AlignmentSpiral>(built.elements.at(0));
  const double X = ClothoidX(100, 50);
  const double Y = ClothoidY(100, 50);
  ExpectNear({100, 0}, s.start, "start");
  ExpectNear({100 + X, Y}, s.end, "end");
  // The tangents meet on the x axis, Y / tan τ before X; τ = 0.125 rad.
  ExpectNear({100 + X - Y / std::tan(0.125), 0}, s.pi, "PI");
  EXPECT_TRUE(std::isinf(s.radiusStart));
  EXPECT_DOUBLE_EQ(200, s.radiusEnd);
  EXPECT_EQ(50, s.length);
  EXPECT_EQ(Rotation::Counterclockwise, s.rot);
}

TEST(AlignmentBuilder, AClothoidWalkedTowardItsOriginStartsAtItsRadius) {
  AlignmentBuilder b("A");
  b.addClothoid({0, 0}, 180, kA, kL, false, false, 0);
  const Alignment built = b.build();
  const auto& s = std::get<AlignmentSpiral>(built.elements.at(0));
  // Bending right from the origin toward -x: the far end lies at (-X, +Y).
  ExpectNear({-ClothoidX(100, 50), ClothoidY(100, 50)}, s.start, "start");
  ExpectNear({0, 0}, s.end, "end");
  EXPECT_DOUBLE_EQ(200, s.radiusStart);
  EXPECT_TRUE(std::isinf(s.radiusEnd));
  // Walked from the far end toward the origin the road turns left.
  EXPECT_EQ(Rotation::Counterclockwise, s.rot);
  const auto placed = placeClothoid(s);
  ASSERT_TRUE(placed.has_value());
  ExpectNear({0, 0}, placed->origin, "origin");
  EXPECT_NEAR(180, placed->direction, 1e-9);
  EXPECT_FALSE(placed->turnsLeft);
  EXPECT_DOUBLE_EQ(100, placed->parameterA);
}

TEST(AlignmentBuilder, TheSymmetricCurveJoinsUpAndItsLengthIsTheSum) {
  const Alignment a = SymmetricCurve();
  ASSERT_EQ(5u, a.elements.size());
  EXPECT_EQ(1000, a.staStart);
  const auto& in = std::get<AlignmentSpiral>(a.elements[1]);
  const auto& arc = std::get<AlignmentCurve>(a.elements[2]);
  const auto& out = std::get<AlignmentSpiral>(a.elements[3]);
  ExpectNear(in.end, arc.start, "KE1");
  ExpectNear(arc.end, out.start, "KE2");
  EXPECT_NEAR(30, curveSweep(arc), 1e-9);
  EXPECT_EQ(Rotation::Counterclockwise, out.rot);
  EXPECT_NEAR(300 + kArcMetres, alignmentLength(a), 1e-9);
}

}  // namespace
}  // namespace cad
