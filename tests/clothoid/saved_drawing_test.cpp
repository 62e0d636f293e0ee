// The drawings the station tool's cross-check reads (tests/stations/saved_drawings) are
// what quellin saves today: its example of two clothoids, and a clothoid bending right
// saved on a host of version 901.
#include <gtest/gtest.h>

#include <filesystem>

#include "clothoid/quellin_program.h"
#include "tests/support/saved_drawing.h"

namespace quellin {
namespace {

const std::filesystem::path kSource = SUITE_SOURCE_DIR;
const std::filesystem::path kSaved = kSource / "tests/stations/saved_drawings";
const std::filesystem::path kRoadAxis = kSource / "examples/clothoid/road_axis.json";

TEST(SavedDrawing, TheStationToolsFixturesAreWhatQuellinWrites) {
  EXPECT_EQ(cad::testing::FileText(kSaved / "quellin_two_clothoids.json"),
            cad::testing::SavedDrawingText(kProgram, QuellinMain, kRoadAxis,
                                           kSource / "examples/clothoid/two_clothoids.session"));
  EXPECT_EQ(cad::testing::FileText(kSaved / "quellin_right_bend.json"),
            cad::testing::SavedDrawingText(kProgram, QuellinMain, kRoadAxis,
                                           kSaved / "quellin_right_bend.session", "901"));
}

}  // namespace
}  // namespace quellin
