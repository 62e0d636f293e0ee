/*
 * Checks ExtremesOf and ProfilePoints. ExtremesOf gives the highest and lowest elevation above
 * zero; when there is none it gives 0 and 10000, and the lowest never exceeds 10000. ProfilePoints
 * turns each record into x = X0 + dist − CL dist and y = Y0 + (elevation − DL) × 1000, dropping
 * skipped records.
 */
#include "profile/profile_lines.h"

#include <gtest/gtest.h>

namespace dunmark {
namespace {

std::vector<ContourCrossing> Records(std::initializer_list<std::pair<double, double>> distElevation) {
  std::vector<ContourCrossing> records;
  // Only distance and elevation are filled; the other fields stay 0.
  for (const auto& [dist, elevation] : distElevation) records.push_back({0, 0, dist, 0, elevation});
  return records;
}

TEST(ExtremesOf, HighestAndLowestAboveZero) {
  const struct {
    const char* name;
    std::vector<ContourCrossing> records;
    double highest, lowest;
  } cases[] = {
      {"no positive elevation", Records({{30, kSkippedElevation}, {20, 0}, {10, -2}}), 0, 10000},
      {"skipped and zero do not count", Records({{30, 105}, {20, kSkippedElevation}, {10, 0}}), 105, 105},
      {"mixed", Records({{30, 100}, {20, 112.5}, {10, 95.25}}), 112.5, 95.25},
      {"above 10000", Records({{30, 12000}}), 12000, 10000},
  };
  for (const auto& c : cases) {
    const ElevationExtremes e = ExtremesOf(c.records);
    EXPECT_EQ(c.highest, e.highest) << c.name;
    EXPECT_EQ(c.lowest, e.lowest) << c.name;
  }
}

// Contours at 30, 20 and 10 from the line's first point, CL the middle one: the
// profile runs from x = X0 + 30 - 20 down to X0 + 10 - 20.
TEST(ProfilePoints, RunFromTheFarthestToTheNearestAboutTheCl) {
  const auto records = Records({{30, 102}, {20, 101}, {10, 100.5}});
  const std::vector<cad::Point> points = ProfilePoints(records, 1, {1000, 500}, 100);
  // For the first record, 1000 + 30 − 20 = 1010 and 500 + (102 − 100) × 1000 = 2500.
  EXPECT_EQ((std::vector<cad::Point>{{1010, 2500}, {1000, 1500}, {990, 1000}}), points);
}

TEST(ProfilePoints, WithoutAClTheFarthestEndsAtX0) {
  const auto records = Records({{30, 102}, {20, 101}, {10, 100}});
  const std::vector<cad::Point> points = ProfilePoints(records, 0, {0, 0}, 100);
  // CL index 0 is the farthest record, so its point is at x = X0, and the others fall 10 and 20 to
  // the left.
  EXPECT_EQ((std::vector<cad::Point>{{0, 2000}, {-10, 1000}, {-20, 0}}), points);
}

TEST(ProfilePoints, ASkippedRecordIsLeftOutAndItsNeighboursJoin) {
  const auto records = Records({{30, 102}, {20, kSkippedElevation}, {10, 100}});
  const std::vector<cad::Point> points = ProfilePoints(records, 1, {0, 0}, 100);
  // The middle record is dropped. The remaining points are 0 + 30 − 20 = 10 at y 2000 and 0 + 10 −
  // 20 = −10 at y 0.
  EXPECT_EQ((std::vector<cad::Point>{{10, 2000}, {-10, 0}}), points);
}

}  // namespace
}  // namespace dunmark
