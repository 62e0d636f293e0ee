// The drawing the station tool's cross-check reads (tests/stations/saved_drawings) is
// what torvane saves today from its symmetric clothoid curve example.
#include <gtest/gtest.h>

#include <filesystem>

#include "curve_setting/torvane_program.h"
#include "tests/support/saved_drawing.h"

namespace torvane {
namespace {

const std::filesystem::path kSource = SUITE_SOURCE_DIR;

TEST(SavedDrawing, TheStationToolsFixtureIsWhatTorvaneWrites) {
  EXPECT_EQ(cad::testing::FileText(kSource /
                                   "tests/stations/saved_drawings/torvane_clothoid_curve.json"),
            cad::testing::SavedDrawingText(
                kProgram, TorvaneMain, kSource / "examples/curve_setting/two_tangents.json",
                kSource / "examples/curve_setting/symmetric_clothoid_curve.session"));
}

}  // namespace
}  // namespace torvane
