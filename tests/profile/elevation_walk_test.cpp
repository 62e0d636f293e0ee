/*
 * Checks the elevation walk. TakeElevation stores the box's value for the current record and
 * updates step and lastElevation. PrefillText then chooses the next box's text: the record's own
 * elevation, nothing for a skipped record, or base plus step.
 */
#include "profile/elevation_walk.h"

#include <gtest/gtest.h>

namespace dunmark {
namespace {

ElevationWalk WalkOf(std::size_t n) {
  ElevationWalk walk;
  // Distances fall 100, 99, … and every elevation is 0. In the cases shown, 0 counts as not yet
  // entered, so the boxes are filled by the step rule.
  for (std::size_t i = 0; i < n; ++i) walk.records.push_back({0, 0, 100.0 - static_cast<double>(i), 0, 0});
  return walk;
}

// Takes the box for the current record and moves to `next`, as the dialog does.
std::optional<std::string> Move(ElevationWalk& walk, const std::string& box,
                                std::optional<double> entered, std::size_t next) {
  // The box is taken before moving to the next record, and its returned base is what the next
  // box's prefill builds on.
  const double base = TakeElevation(walk, box, entered);
  walk.current = next;
  return PrefillText(walk, next, base);
}

TEST(ElevationWalk, HundredThenHundredFivePreFillsHundredTen) {
  ElevationWalk walk = WalkOf(3);
  // With step still 0 there is nothing to add, so no text is returned. Then 105 − 100 gives a step
  // of 5, and 105 + 5 = 110.
  EXPECT_EQ(std::nullopt, Move(walk, "100", 100, 1));  // no step yet: box left as it is
  EXPECT_EQ(0, walk.step);
  EXPECT_EQ("110.000", Move(walk, "105", 105, 2));
  EXPECT_EQ(5, walk.step);
  EXPECT_EQ("105", walk.lastElevation);
  EXPECT_EQ(100, walk.records[0].elevation);
  EXPECT_EQ(105, walk.records[1].elevation);
}

TEST(ElevationWalk, AnEmptyBoxSkipsTheRecordAndPreFillsFromTheLastElevation) {
  ElevationWalk walk = WalkOf(4);
  Move(walk, "100", 100, 1);
  Move(walk, "98", 98, 2);
  // An empty box marks the record as skipped and keeps step −2 and last elevation 98, so the next
  // box shows 98 − 2 = 96.
  EXPECT_EQ("96.000", Move(walk, "", std::nullopt, 3));  // 98 + (-2) again
  EXPECT_EQ(kSkippedElevation, walk.records[2].elevation);
  EXPECT_EQ(-2, walk.step);
  EXPECT_EQ("98", walk.lastElevation);
}

TEST(ElevationWalk, TheStepIsTheDifferenceRoundedHalvesToEven) {
  const struct {
    double first, second;
    std::int32_t step;
  } cases[] = {{100, 102.4, 2}, {100, 102.6, 3}, {100, 102.5, 2}, {100, 103.5, 4}, {100, 97.5, -2}};
  for (const auto& c : cases) {
    ElevationWalk walk = WalkOf(3);
    Move(walk, std::to_string(c.first), c.first, 1);
    Move(walk, std::to_string(c.second), c.second, 2);
    EXPECT_EQ(c.step, walk.step) << c.first << " then " << c.second;
  }
}

TEST(ElevationWalk, ARecordWithAnElevationShowsItAndASkippedOneShowsNothing) {
  ElevationWalk walk = WalkOf(4);
  walk.step = 5;
  walk.records[0].elevation = 101.5;
  walk.records[1].elevation = kSkippedElevation;
  walk.records[2].elevation = -2.5;  // below sea level: kept, not taken for empty
  EXPECT_EQ("101.500", PrefillText(walk, 0, 0));
  EXPECT_EQ("", PrefillText(walk, 1, 0));
  EXPECT_EQ("-2.500", PrefillText(walk, 2, 0));
  EXPECT_EQ("5.000", PrefillText(walk, 3, 0));
}

TEST(ElevationWalk, TheFirstRecordSetsNoStep) {
  ElevationWalk walk = WalkOf(3);
  walk.step = 7;  // left from an earlier visit of a later record
  walk.lastElevation = "90";
  // Leaving record 0 sets no step, so the earlier step of 7 stays and 120 + 7 = 127.
  EXPECT_EQ("127.000", Move(walk, "120", 120, 1));
  EXPECT_EQ(7, walk.step);
}

}  // namespace
}  // namespace dunmark
