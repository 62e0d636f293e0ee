#include "clothoid/clothoid_piece.h"

#include <gtest/gtest.h>

#include <cmath>

#include "clothoid/messages.h"
#include "common/geometry/clothoid_series.h"

namespace quellin {
namespace {

ClothoidInputs Plain(double a, double r, Bend bend) {
  ClothoidInputs in;
  in.parameter = a;
  in.endRadius = r;
  in.bend = bend;
  return in;
}

ClothoidInputs Egg(double a, double r1, double r, Bend bend) {
  ClothoidInputs in = Plain(a, r, bend);
  in.eggMode = true;
  in.startRadius = r1;
  return in;
}

std::vector<double> Lengths(double s0, double lend, double base, double step) {
  return SampleLengths(s0, lend, base, step).value();
}

TEST(SampleLengths, StartAtBaseThenStepAndEndAtTheEnd) {
  std::vector<double> whole(101);
  for (int i = 0; i <= 100; ++i) whole[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(whole, Lengths(0, 100, 0, 1));

  std::vector<double> halves{0};
  for (int i = 0; i < 100; ++i) halves.push_back(i + 0.5);
  halves.push_back(100);
  EXPECT_EQ(halves, Lengths(0, 100, 0.5, 1));  // 0, 0.5, 1.5, ... 99.5, 100

  EXPECT_EQ((std::vector<double>{0, 50}), Lengths(0, 50, 0, 60));      // a step longer than L
  EXPECT_EQ((std::vector<double>{50, 70, 90, 100}), Lengths(50, 100, 0, 20));  // egg: from s0
  EXPECT_EQ((std::vector<double>{50, 53, 73, 93, 100}), Lengths(50, 100, 3, 20));
  EXPECT_EQ((std::vector<double>{0, 10}), Lengths(0, 10, 10, 1));     // base reaches the end
  EXPECT_EQ((std::vector<double>{0, 3, 3.5}), Lengths(0, 3.5, 3, 1));
}

TEST(SampleLengths, RefusesMoreThanTheLimit) {
  EXPECT_EQ(5u, SampleLengths(0, 4, 0, 1, 5)->size());
  EXPECT_FALSE(SampleLengths(0, 5, 0, 1, 5));
  EXPECT_FALSE(SampleLengths(0, 1e300, 0, 1));  // adding the step stops moving s
  EXPECT_EQ(kMaxSamples, SampleLengths(0, 32766, 0, 1)->size());
}

// A = R = 100, step 1: 101 points, the last (97.5288, ±16.3714) × 1000 from the origin.
TEST(SampleClothoid, WorkedExampleForBothBends) {
  const cad::Point origin{1000, -2000};
  for (Bend bend : {Bend::Left, Bend::Right}) {
    const PieceSampled sampled = SampleClothoid(Plain(100, 100, bend), origin);
    ASSERT_TRUE(sampled.piece) << sampled.refusal;
    const ClothoidPiece& piece = *sampled.piece;
    const double sign = bend == Bend::Left ? 1 : -1;
    EXPECT_EQ(101u, piece.points.size());
    EXPECT_EQ(101u, piece.directions.size());
    EXPECT_EQ(sign * 100, piece.parameter);
    EXPECT_EQ(100, piece.length());
    EXPECT_EQ(origin, piece.points.front());
    EXPECT_EQ(0, piece.directions.front());
    // The worked example gives four decimals of metres: half a unit of the last one.
    EXPECT_NEAR(97.5288, (piece.points.back().x - origin.x) / 1000, 0.00005);
    EXPECT_NEAR(sign * 16.3714, (piece.points.back().y - origin.y) / 1000, 0.00005);
    const double tau = cad::ClothoidTau(100, 100);  // 0.5 rad
    EXPECT_EQ(bend == Bend::Left ? tau : 360 - tau, piece.directions.back());
    // Every point is the series point moved to the origin.
    EXPECT_EQ(origin.x + 1000 * cad::ClothoidX(sign * 100, 37), piece.points[37].x);
    EXPECT_EQ(origin.y + 1000 * cad::ClothoidY(sign * 100, 37), piece.points[37].y);
  }
}

TEST(SampleClothoid, EggPieceRunsFromTheStartRadiusPositionedByTheFullClothoid) {
  ClothoidInputs in = Egg(100, 200, 100, Bend::Left);
  in.step = 20;
  const PieceSampled sampled = SampleClothoid(in, {0, 0});
  ASSERT_TRUE(sampled.piece);
  const ClothoidPiece& piece = *sampled.piece;
  EXPECT_EQ(50, piece.startLength);
  EXPECT_EQ(100, piece.endLength);
  EXPECT_EQ(50, piece.length());
  EXPECT_EQ((std::vector<double>{50, 70, 90, 100}), piece.lengths);
  EXPECT_EQ((cad::Point{1000 * cad::ClothoidX(100, 50), 1000 * cad::ClothoidY(100, 50)}),
            piece.points.front());
  EXPECT_EQ(cad::ClothoidTau(100, 50), piece.directions.front());

  in.bend = Bend::Right;
  const ClothoidPiece right = *SampleClothoid(in, {0, 0}).piece;
  EXPECT_EQ(-piece.points.front().y, right.points.front().y);
  EXPECT_EQ(360 - cad::ClothoidTau(100, 50), right.directions.front());
}

TEST(SampleClothoid, RefusesWhatCannotBeComputed) {
  ClothoidInputs tooFine = Plain(100, 100, Bend::Left);
  tooFine.step = 0.001;  // 100001 points
  EXPECT_EQ(kTooManyPoints, SampleClothoid(tooFine, {0, 0}).refusal);
  EXPECT_EQ(kNotComputable, SampleClothoid(Plain(1e200, 1e-200, Bend::Left), {0, 0}).refusal);
  ClothoidInputs wild = Plain(1e-30, 1e-70, Bend::Left);  // L / A = 1e40
  wild.step = 1e9;
  EXPECT_EQ(kTurnsTooFar, SampleClothoid(wild, {0, 0}).refusal);
  // Points beyond the drawing's bounds: the origin near the bound moves them past it.
  EXPECT_EQ(kNotComputable, SampleClothoid(Plain(100, 100, Bend::Left), {9.9999995e11, 0}).refusal);
  EXPECT_TRUE(SampleClothoid(Plain(100, 100, Bend::Left), {9.999998e11, 0}).piece);
}

// The series holds while the tangent turns at most a right angle, τ = A² / 2R² ≤ π/2:
// A 100 m with R 56.5 m turns 89.7°, with R 56.4 m 90.06°; with R 20 m the series
// would put the end kilometres away.
TEST(SampleClothoid, RefusesAClothoidTurningBeyondARightAngle) {
  EXPECT_TRUE(SampleClothoid(Plain(100, 56.5, Bend::Left), {0, 0}).piece);
  for (double r : {56.4, 50.0, 20.0, 10.0}) {
    const PieceSampled sampled = SampleClothoid(Plain(100, r, Bend::Right), {0, 0});
    EXPECT_FALSE(sampled.piece) << r;
    EXPECT_EQ(kTurnsTooFar, sampled.refusal) << r;
  }
  ClothoidInputs egg = Plain(100, 50, Bend::Left);
  egg.eggMode = true;
  egg.startRadius = 200;
  EXPECT_EQ(kTurnsTooFar, SampleClothoid(egg, {0, 0}).refusal);
}

}  // namespace
}  // namespace quellin
