/*
 * Tests clothoid sampling and layout. SampleLengths picks the arc lengths, and ComputeClothoidRun
 * places points and directions at those lengths from a start point and heading. WidthLine then
 * offsets each point sideways by a width that changes linearly from KA to KE. Expected points are
 * rebuilt from ClothoidX, ClothoidY and ClothoidTau at 1000 drawing units per metre.
 */
#include "curve_setting/clothoid_run.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/clothoid_series.h"

namespace torvane {
namespace {

TEST(SampleLengths, EveryMetreThenTheEnd) {
  // Lengths run in whole metres from 0, then the end length if it is not whole: 3.5 adds 3.5 after
  // 3, while 3 ends at 3 with no repeat.
  EXPECT_EQ((std::vector<double>{0, 1, 2, 3, 3.5}), SampleLengths(3.5));
  EXPECT_EQ((std::vector<double>{0, 1, 2, 3}), SampleLengths(3));
  EXPECT_EQ((std::vector<double>{0, 0.6}), SampleLengths(0.6));
  EXPECT_EQ((std::vector<double>{0, 1}), SampleLengths(1));
  EXPECT_EQ(51u, SampleLengths(50).size());
}

// A clothoid of A 2 m to R 1 m (L 4 m) from (1000, 2000) heading north.
TEST(ClothoidRun, PointsAndDirectionsInTheDrawingFrame) {
  struct Case {
    Side side;
    double signedA;
    double sign;  // +1: bends left of the start direction
  };
  for (const Case& c : {Case{Side::Left, 2, 1}, Case{Side::Right, -2, -1}}) {
    // An A of 2000 units and an R of 1000 units give L = A²/R = 4 m, so there are five samples;
    // the sign of signedA follows the side.
    const ClothoidRun run = ComputeClothoidRun({1000, 2000}, 90, c.side, 2000, 1000);
    EXPECT_EQ(c.signedA, run.signedA);
    EXPECT_EQ(4, run.length);
    ASSERT_EQ((std::vector<double>{0, 1, 2, 3, 4}), run.lengths);
    ASSERT_EQ(5u, run.points.size());
    EXPECT_EQ((cad::Point{1000, 2000}), run.points[0]);
    EXPECT_EQ(90, run.directions[0]);
    for (std::size_t i = 1; i < run.points.size(); ++i) {
      const double s = run.lengths[i];
      // Heading north, the clothoid's x runs along +y and its left (+y) along -x.
      const double along = 1000 * cad::ClothoidX(2, s);
      const double aside = 1000 * cad::ClothoidY(2, s);
      // Left of north is west, so a left bend lowers x by the clothoid's y offset and a right bend
      // raises it.
      EXPECT_NEAR(1000 - c.sign * aside, run.points[i].x, 1e-9) << i;
      EXPECT_NEAR(2000 + along, run.points[i].y, 1e-9) << i;
      EXPECT_NEAR(90 + c.sign * cad::ClothoidTau(2, s), run.directions[i], 1e-12) << i;
    }
    const cad::Point ke = run.points.back();
    EXPECT_NEAR(std::hypot(ke.x - 1000, ke.y - 2000), run.chord, 1e-9);
    // centreToKe is the KE direction turned a quarter turn toward the bend: minus 90 on a left
    // bend, plus 90 on a right one.
    EXPECT_NEAR(run.directions.back() - c.sign * 90, run.centreToKe, 1e-12);
  }
}

TEST(WidthLine, OffsetsGrowAlongTheRunOnTheChosenSide) {
  const ClothoidRun run = ComputeClothoidRun({0, 0}, 0, Side::Left, 2000, 1000);
  EXPECT_EQ(-90, WidthOffsetAngle(Side::Left, WidthSide::Outer));
  EXPECT_EQ(90, WidthOffsetAngle(Side::Left, WidthSide::Inner));
  EXPECT_EQ(90, WidthOffsetAngle(Side::Right, WidthSide::Outer));
  EXPECT_EQ(270, WidthOffsetAngle(Side::Right, WidthSide::Inner));
  // Outer: 3 m at KA, 4 m at KE, to the right of a left-bending run.
  const auto outer = WidthLine(run, 3000, 4000, -90);
  ASSERT_EQ(run.points.size(), outer.size());
  for (std::size_t i = 0; i < outer.size(); ++i) {
    // The width grows linearly over the 4 m run: 3000 at KA plus 1000 / 4 = 250 units per metre,
    // reaching 4000 at s = 4.
    const double offset = 3000 + 250 * run.lengths[i];
    const double rad = (run.directions[i] - 90) * 3.14159265358979 / 180;
    EXPECT_NEAR(run.points[i].x + offset * std::cos(rad), outer[i].x, 1e-9) << i;
    EXPECT_NEAR(run.points[i].y + offset * std::sin(rad), outer[i].y, 1e-9) << i;
  }
  // The run starts at the origin heading east, so an offset at -90° puts the first width point
  // 3000 straight below it.
  EXPECT_NEAR(-3000, outer.front().y, 1e-9);
  EXPECT_NEAR(4000, std::hypot(outer.back().x - run.points.back().x,
                               outer.back().y - run.points.back().y), 1e-9);
}

}  // namespace
}  // namespace torvane
