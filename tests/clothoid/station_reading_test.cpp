// A clothoid drawn outside egg mode with "スプライン", saved and read back, is a clothoid
// group (common/records/clothoid_group.h): "A", "R", "L" in that order, the first member
// a kind-2 polyline starting at the clothoid's origin; and the turn and first tangent
// that the station tool works out from its vertices are the ones drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "clothoid/quellin_program.h"
#include "common/files/drawing_file.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/host/drawing_host.h"
#include "common/records/clothoid_group.h"
#include "common/user/scripted_user.h"
#include "tests/support/scripted_session.h"

namespace quellin {
namespace {

struct StationElement {
  std::vector<std::string> names;
  cad::ClothoidGroupReading reading;
  int polylineKind = 0;
  bool turnsLeft = false;
  double direction = 0;
};

// The first group of the drawing read through the host operations as a clothoid group,
// with the turn and first tangent found as the station tool finds them.
StationElement ReadFirstGroup(cad::Drawing& drawing) {
  std::istringstream noScript;
  std::ostringstream console;
  cad::ScriptedUser user(noScript, "none", false, console);
  cad::DrawingHost host(drawing, user);
  cad::Document& doc = host.GetDoc();
  cad::Position group = doc.GetHeadPosition();
  while (group != 0 && doc.getkind(group) != cad::kKindGroup) group = doc.getnextposition(group);
  StationElement e;
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  for (std::int16_t i = 0; i < count; ++i) {
    std::string name, value;
    doc.getgroupattribute(group, i, name, value);
    e.names.push_back(name);
  }
  e.reading = cad::readClothoidGroup(doc, group, cad::clothoidAttributeCount(host.getversion()));
  for (cad::Handle h : drawing.topLevel()) {
    if (const auto* g = std::get_if<cad::Group>(&drawing.at(h).shape)) {
      if (const auto* p = std::get_if<cad::Polyline>(&drawing.at(g->members.front()).shape)) {
        e.polylineKind = p->kind;
      }
      break;
    }
  }
  // Turn and first tangent.
  const cad::Point first = e.reading.origin, last = e.reading.end, middle = e.reading.middle;
  const double a = std::abs(e.reading.values.parameterA), l = e.reading.values.length;
  const double sigma = cad::DirectionAngle(0, 0, cad::ClothoidX(a, l), cad::ClothoidY(a, l));
  const double c = cad::DirectionAngle(first.x, first.y, last.x, last.y);
  double d = cad::DirectionAngle(first.x, first.y, middle.x, middle.y) - c;
  while (d <= -180) d += 360;
  while (d > 180) d -= 360;
  e.turnsLeft = d < 0;
  e.direction = e.turnsLeft ? c - sigma : c + sigma;
  return e;
}

// Runs Quellin on an empty drawing of the host version, saves it and reads it back.
cad::Drawing DrawSaveAndReload(const std::string& script, const std::string& version) {
  cad::Drawing drawing;
  drawing.hostVersion = version;
  const auto run = cad::testing::RunScripted(kProgram, QuellinMain, &drawing, script);
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("quellin_station_" + version + "_" + std::to_string(::testing::UnitTest::GetInstance()
                                                               ->random_seed()) + ".json");
  cad::writeDrawingFileAtomically(drawing, file);
  cad::Drawing back = cad::readDrawingFile(file);
  std::filesystem::remove(file);
  return back;
}

TEST(StationReading, SplineClothoidGroupIsAnAlignmentElement) {
  const cad::Point origin{1000, 2000};
  for (const std::string version : {"1000", "901"}) {
    for (const std::string bend : {"右曲り", "左曲り"}) {
      const bool left = bend == "左曲り";
      cad::Drawing back = DrawSaveAndReload(
          "pick Combo1 \"" + bend + "\"\nclick OK\nok\npoint 1000,2000\nclick 終了\n", version);
      const StationElement e = ReadFirstGroup(back);
      const std::string what = version + " " + bend;
      ASSERT_EQ(cad::ClothoidGroupRead::kRead, e.reading.outcome) << what;
      ASSERT_LE(3u, e.names.size()) << what;
      EXPECT_EQ((std::vector<std::string>{"A", "R", "L"}),
                std::vector<std::string>(e.names.begin(), e.names.begin() + 3))
          << what;
      EXPECT_EQ((cad::ClothoidValues{left ? 100.0 : -100.0, 100, 100}), e.reading.values) << what;
      EXPECT_EQ(2, e.polylineKind) << what;
      // The clothoid's origin, where the radius is infinite.
      EXPECT_EQ(origin, e.reading.origin) << what;
      const double a = left ? 100 : -100;
      EXPECT_EQ(origin.x + 1000 * cad::ClothoidX(a, 100), e.reading.end.x) << what;
      EXPECT_EQ(origin.y + 1000 * cad::ClothoidY(a, 100), e.reading.end.y) << what;
      // The turn read from the vertices matches the sign of A, and the first tangent
      // found from them runs along +x, as drawn.
      EXPECT_EQ(left, e.turnsLeft) << what;
      const double direction = e.direction * std::numbers::pi / 180;
      EXPECT_NEAR(0, std::sin(direction), 1e-9) << what << " " << e.direction;
      EXPECT_GT(std::cos(direction), 0) << what;
    }
  }
}

}  // namespace
}  // namespace quellin
