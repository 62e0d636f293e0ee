// Clothoid groups in saved drawing files, read as 測点 reads them: every vertex of the
// polyline lies within 1 mm of the clothoid walked, and every station point lies on the
// drawn polyline's curve, walked either way. Drawings saved by the programs that write
// clothoid groups belong in the table below.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/drawing_file.h"
#include "stations/clothoid_element.h"
#include "tests/stations/support/clothoid_check.h"
#include "tests/stations/support/hosted_drawing.h"

namespace sokuten {
namespace {

const std::filesystem::path kSource = SUITE_SOURCE_DIR;

struct SavedDrawing {
  const char* path;  // from the source folder
  int clothoids;     // clothoid groups it holds
  // How near the station points come to the drawn curve, in drawing units: 1 mm, or,
  // where the vertices lie far apart on a sharp bend, what the host's spline between
  // them departs from the clothoid.
  double onDrawnCurve = 1;
};

// The saved drawings of tests/stations/saved_drawings (see its README): the curve
// setting-out tool's symmetric clothoid curve (two clothoids and four width-line groups)
// and the clothoid drawing tool's plain clothoids (with width-line groups, and an
// egg-shaped piece of chained lines that is no clothoid group), one saved on a host of
// version 901.
const SavedDrawing kSavedDrawings[] = {
    {"examples/stations/alignment.json", 2},
    {"tests/stations/saved_drawings/torvane_clothoid_curve.json", 2},
    // Sampled every 5 m up to R 50 m: the spline's last span leaves the clothoid by
    // 3.7 mm.
    {"tests/stations/saved_drawings/quellin_two_clothoids.json", 1, 4},
    {"tests/stations/saved_drawings/quellin_right_bend.json", 1},
};

TEST(SavedClothoidGroups, StationsLieOnTheDrawnPolylines) {
  for (const SavedDrawing& saved : kSavedDrawings) {
    SCOPED_TRACE(saved.path);
    testing::HostedDrawing h(cad::readDrawingFile(kSource / saved.path));
    const int attributeCount = cad::clothoidAttributeCount(h.drawing.hostVersion);
    int read = 0;
    for (cad::Handle handle : h.drawing.topLevel()) {
      const auto* group = std::get_if<cad::Group>(&h.drawing.at(handle).shape);
      if (group == nullptr) continue;
      AlignmentElement e;
      if (ReadClothoidElement(h.host, h.at(handle), attributeCount, e) !=
          cad::ClothoidGroupRead::kRead) {
        continue;
      }
      ++read;
      const auto& polyline = std::get<cad::Polyline>(h.drawing.at(group->members.front()).shape);
      EXPECT_LT(testing::WorstVertexOffset(e, polyline.points), 1) << "group #" << handle;
      EXPECT_LT(testing::WorstOffsetFromPolyline(e, polyline.points), saved.onDrawnCurve)
          << "group #" << handle;
    }
    EXPECT_EQ(saved.clothoids, read);
  }
}

}  // namespace
}  // namespace sokuten
