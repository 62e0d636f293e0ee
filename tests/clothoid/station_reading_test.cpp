// A clothoid drawn outside egg mode with "スプライン", saved and read back, is read as
// the station tool reads clothoid groups: count of attributes, "A", "R", "L" in that
// order, the first member a kind-2 polyline starting at the clothoid's origin, and the
// turn and first tangent worked out from its vertices.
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
#include "common/numbers/leading_number.h"
#include "common/user/scripted_user.h"
#include "tests/support/scripted_session.h"

namespace quellin {
namespace {

struct StationElement {
  std::vector<std::string> names;
  double parameterA = 0, radius = 0, length = 0;
  std::int16_t headKind = 0;
  int polylineKind = 0;
  cad::Point first, last;
  bool turnsLeft = false;
  double direction = 0;
};

// The first group of the drawing read through the host operations, in the steps of the
// station tool's element reading.
StationElement ReadFirstGroup(cad::Drawing& drawing) {
  std::istringstream noScript;
  std::ostringstream console;
  cad::ScriptedUser user(noScript, "none", false, console);
  cad::DrawingHost host(drawing, user);
  cad::Document& doc = host.GetDoc();
  const std::int32_t expectedCount = cad::AddsHostAttribute(host.getversion()) ? 4 : 3;
  cad::Position group = doc.GetHeadPosition();
  while (group != 0 && doc.getkind(group) != cad::kKindGroup) group = doc.getnextposition(group);
  StationElement e;
  std::int32_t count = 0;
  doc.getgroupattributecount(group, count);
  EXPECT_EQ(expectedCount, count);
  for (std::int16_t i = 0; i < count; ++i) {
    std::string name, value;
    doc.getgroupattribute(group, i, name, value);
    e.names.push_back(name);
    const double v = cad::LeadingNumber(value) * 1000;
    if (name == "A") e.parameterA = v;
    if (name == "R") e.radius = v;
    if (name == "L") e.length = v;
  }
  const cad::Position head = doc.getgroupheadposition(group);
  e.headKind = doc.getkind(head);
  if (e.headKind != cad::kKindPolyline) return e;
  for (cad::Handle h : drawing.topLevel()) {
    if (const auto* g = std::get_if<cad::Group>(&drawing.at(h).shape)) {
      e.polylineKind = std::get<cad::Polyline>(drawing.at(g->members.front()).shape).kind;
      break;
    }
  }
  std::int32_t m = 0;
  doc.getpolylinecount(head, m);
  cad::Point middle;
  doc.getpolylinepoint(head, 0, e.first.x, e.first.y);
  doc.getpolylinepoint(head, m - 1, e.last.x, e.last.y);
  doc.getpolylinepoint(head, m / 2, middle.x, middle.y);
  // Turn and first tangent.
  const double a = std::abs(e.parameterA), l = e.length;
  const double sigma = cad::DirectionAngle(0, 0, cad::ClothoidX(a, l), cad::ClothoidY(a, l));
  const double c = cad::DirectionAngle(e.first.x, e.first.y, e.last.x, e.last.y);
  double d = cad::DirectionAngle(e.first.x, e.first.y, middle.x, middle.y) - c;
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
      ASSERT_LE(3u, e.names.size()) << what;
      EXPECT_EQ((std::vector<std::string>{"A", "R", "L"}),
                std::vector<std::string>(e.names.begin(), e.names.begin() + 3))
          << what;
      EXPECT_EQ(left ? 100000 : -100000, e.parameterA) << what;
      EXPECT_EQ(100000, e.radius) << what;
      EXPECT_EQ(100000, e.length) << what;
      EXPECT_EQ(cad::kKindPolyline, e.headKind) << what;
      EXPECT_EQ(2, e.polylineKind) << what;
      EXPECT_EQ(origin, e.first) << what;  // the clothoid's origin, where the radius is infinite
      const double a = left ? 100 : -100;
      EXPECT_EQ(origin.x + 1000 * cad::ClothoidX(a, 100), e.last.x) << what;
      EXPECT_EQ(origin.y + 1000 * cad::ClothoidY(a, 100), e.last.y) << what;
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
