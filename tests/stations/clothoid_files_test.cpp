// Clothoid groups in saved drawing files, read as 測点 reads them: every station point
// lies within 1 mm of the drawn polyline's curve, walked either way. Drawings saved by
// the programs that write clothoid groups belong in the table below.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/drawing_file.h"
#include "stations/clothoid_group.h"
#include "tests/stations/support/clothoid_check.h"
#include "tests/stations/support/hosted_drawing.h"

namespace sokuten {
namespace {

const std::filesystem::path kSource = SUITE_SOURCE_DIR;

struct SavedDrawing {
  const char* path;  // from the source folder
  int clothoids;     // clothoid groups it holds
};

const SavedDrawing kSavedDrawings[] = {
    {"examples/stations/alignment.json", 2},
};

TEST(SavedClothoidGroups, StationsLieOnTheDrawnPolylines) {
  for (const SavedDrawing& saved : kSavedDrawings) {
    SCOPED_TRACE(saved.path);
    testing::HostedDrawing h(cad::readDrawingFile(kSource / saved.path));
    const int attributeCount = ClothoidAttributeCount(h.drawing.hostVersion);
    int read = 0;
    for (cad::Handle handle : h.drawing.topLevel()) {
      const auto* group = std::get_if<cad::Group>(&h.drawing.at(handle).shape);
      if (group == nullptr) continue;
      AlignmentElement e;
      if (ReadClothoidGroup(h.host, h.at(handle), attributeCount, e) != ClothoidGroupRead::kRead) {
        continue;
      }
      ++read;
      const auto& polyline = std::get<cad::Polyline>(h.drawing.at(group->members.front()).shape);
      EXPECT_LT(testing::WorstOffsetFromPolyline(e, polyline.points), 1) << "group #" << handle;
    }
    EXPECT_EQ(saved.clothoids, read);
  }
}

}  // namespace
}  // namespace sokuten
