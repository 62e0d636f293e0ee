// The LandXML import tool: the example road drawn as lines, arcs and clothoid groups
// that join up and that the station tool's reading turns back into the same
// elements; files with elements that cannot be drawn draw nothing and say why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "alignment_import/alignment_import_program.h"
#include "alignment_import/draw_alignment.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "tests/support/scripted_session.h"

namespace alignment_import {
namespace {

using cad::Point;

const std::filesystem::path kRoad =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/alignment_import/road.xml";

cad::testing::ScriptedRun Import(cad::Drawing& d, const std::string& file,
                                 const std::string& script = "") {
  cad::ProgramExtras extras;
  extras.setValue(kLandXmlOption, file);
  return cad::testing::RunScripted(kProgram, AlignmentImportMain, &d, script, &extras);
}

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

std::string AttributeText(const cad::Group& group, const std::string& name) {
  for (const auto& a : group.attributes) {
    if (a.name == name) return std::to_string(std::get<double>(a.value));
  }
  return "(none)";
}

// The two ends of a drawn element of the alignment, in drawing order.
std::pair<Point, Point> Ends(const cad::Drawing& d, const cad::Entity& e) {
  if (const auto* line = std::get_if<cad::Line>(&e.shape)) return {line->p1, line->p2};
  if (const auto* arc = std::get_if<cad::Arc>(&e.shape)) {
    return {{cad::PolarX(arc->centre.x, arc->startAngle, arc->radius),
             cad::PolarY(arc->centre.y, arc->startAngle, arc->radius)},
            {cad::PolarX(arc->centre.x, arc->endAngle, arc->radius),
             cad::PolarY(arc->centre.y, arc->endAngle, arc->radius)}};
  }
  const auto& group = std::get<cad::Group>(e.shape);
  const auto& polyline = std::get<cad::Polyline>(d.at(group.members.at(0)).shape);
  return {polyline.points.front(), polyline.points.back()};
}

TEST(AlignmentImport, TheExampleRoadIsDrawnAsLinesArcsAndClothoidGroupsThatJoin) {
  cad::Drawing d;
  const auto run = Import(d, kRoad.string());
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  EXPECT_EQ("", run.transcript);
  const auto& top = d.topLevel();
  ASSERT_EQ(7u + 1u, top.size());  // the elements, then the name record
  EXPECT_TRUE(std::holds_alternative<cad::Line>(d.at(top[0]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Group>(d.at(top[1]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Arc>(d.at(top[2]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Group>(d.at(top[3]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Line>(d.at(top[4]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Arc>(d.at(top[5]).shape));
  EXPECT_TRUE(std::holds_alternative<cad::Line>(d.at(top[6]).shape));
  // The first line starts at the file's first point, easting as x, northing as y.
  EXPECT_EQ((Point{0, 0}), std::get<cad::Line>(d.at(top[0]).shape).p1);
  EXPECT_NEAR(112763.114, std::get<cad::Line>(d.at(top[0]).shape).p2.x, 1e-6);
  EXPECT_NEAR(41042.417, std::get<cad::Line>(d.at(top[0]).shape).p2.y, 1e-6);
  // Each element touches the next within the station tool's 1-unit tolerance.
  for (std::size_t i = 0; i + 1 < 7; ++i) {
    const auto [a1, a2] = Ends(d, d.at(top[i]));
    const auto [b1, b2] = Ends(d, d.at(top[i + 1]));
    const double gap = std::min({Distance(a1, b1), Distance(a1, b2), Distance(a2, b1), Distance(a2, b2)});
    EXPECT_LT(gap, 0.01) << "between elements " << i + 1 << " and " << i + 2;
  }
}

// After the elements, the name of each alignment at its start point: a group of one
// fixed text with the name, desc and state (empty when the file gives none).
TEST(AlignmentImport, TheNameDescAndStateStandAtTheStartOfEachAlignment) {
  const struct {
    std::filesystem::path file;
    std::vector<std::string> attributes;  // 線形名, 線形説明, 線形状態
  } kFiles[] = {
      {kRoad, {"本線", "", ""}},
      {std::filesystem::path(SUITE_SOURCE_DIR) / "tests/stations/landxml/ramp.xml",
       {"ランプ", "Aランプ（計画）", "proposed"}},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.file.string());
    cad::Drawing d;
    ASSERT_EQ(cad::kExitOk, Import(d, f.file.string()).outcome.status);
    const cad::Entity& record = d.at(d.topLevel().back());
    const auto& group = std::get<cad::Group>(record.shape);
    ASSERT_EQ(1u, group.members.size());
    const auto& text = std::get<cad::FixedText>(d.at(group.members[0]).shape);
    EXPECT_EQ(f.attributes[0], text.text);
    EXPECT_EQ(0, text.angle);
    EXPECT_EQ(2, text.origin);  // bottom-right: the name ends at the start
    std::vector<std::string> attributes;
    for (const auto& a : group.attributes) attributes.push_back(a.name.str() + "=" + std::get<std::string>(a.value));
    EXPECT_EQ((std::vector<std::string>{"線形名=" + f.attributes[0], "線形説明=" + f.attributes[1],
                                        "線形状態=" + f.attributes[2]}),
              attributes);
    // The first element's end where the walk starts (a clothoid walked towards its
    // origin starts at its far end).
    const auto [a, b] = Ends(d, d.at(d.topLevel()[0]));
    EXPECT_LT(std::min(Distance(a, text.at), Distance(b, text.at)), 0.01);
  }
}

TEST(AlignmentImport, ClothoidGroupsCarryTheirParametersAndStartAtTheOrigin) {
  cad::Drawing d;
  ASSERT_EQ(cad::kExitOk, Import(d, kRoad.string()).outcome.status);
  const auto& entry = std::get<cad::Group>(d.at(d.topLevel()[1]).shape);
  const auto& exit = std::get<cad::Group>(d.at(d.topLevel()[3]).shape);
  // A right-hand curve: the entry clothoid bends clockwise from its origin, the exit
  // one, followed from its origin on the exit tangent, counterclockwise.
  EXPECT_EQ(std::to_string(-80.0), AttributeText(entry, "A"));
  EXPECT_EQ(std::to_string(80.0), AttributeText(exit, "A"));
  EXPECT_EQ(std::to_string(160.0), AttributeText(entry, "R"));
  EXPECT_EQ(std::to_string(40.0), AttributeText(entry, "L"));
  ASSERT_EQ(3u, entry.attributes.size());
  const auto& entryLine = d.at(entry.members.at(0));
  const auto& polyline = std::get<cad::Polyline>(entryLine.shape);
  EXPECT_EQ(2, polyline.kind);
  EXPECT_EQ(41u, polyline.points.size());  // 0, 1, … 40 m
  EXPECT_NEAR(112763.114, polyline.points.front().x, 1e-6);
  const auto& exitLine = std::get<cad::Polyline>(d.at(exit.members.at(0)).shape);
  EXPECT_NEAR(293375.704, exitLine.points.front().x, 1e-6);  // KA2, the origin
  EXPECT_NEAR(18347.518, exitLine.points.front().y, 1e-6);
}

// The station tool takes a clothoid's first tangent as the chord direction less the
// clothoid's own chord angle; that gives back the direction the file implies.
TEST(AlignmentImport, TheStationToolsReadingGivesBackTheFirstTangent) {
  cad::ClothoidPlacement c{{10, 20}, 33, 80, 40, false};
  const std::vector<Point> points = ClothoidPoints(c);
  ASSERT_EQ(41u, points.size());
  const Point first = points.front();
  const Point last = points.back();
  const double sigma = cad::DirectionAngle(0, 0, cad::ClothoidX(80, 40), cad::ClothoidY(80, 40));
  const double chord = cad::DirectionAngle(first.x, first.y, last.x, last.y);
  EXPECT_NEAR(33, chord + sigma, 1e-9);  // turns right: c + σ
  EXPECT_EQ(5u, ClothoidPoints({{0, 0}, 0, 10, 3.5, true}).size());  // 0, 1, 2, 3, 3.5
}

TEST(AlignmentImport, AnElementThatCannotBeDrawnIsNamedAndNothingIsDrawn) {
  std::ifstream in(kRoad);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  text.replace(text.find("spiType=\"clothoid\""), 18, "spiType=\"cubic\"");
  const auto file = std::filesystem::temp_directory_path() / "alignment_import_test_cubic.xml";
  std::ofstream(file) << text;
  cad::Drawing d;
  const auto run = Import(d, file.string(), "ok\n");
  std::filesystem::remove(file);
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_TRUE(d.topLevel().empty());
  EXPECT_EQ("message box [線形読込] LandXML ファイル「" + file.string() +
                "」には作図できないものがあるため、何も作図せずに終了します。\\n"
                "Alignment「本線」の 2 番目の要素 <Spiral>：spiType「cubic」の緩和曲線は作図できません"
                "（クロソイドのみ） (OK) -> OK\n",
            run.transcript);
}

// Elements the file gives correctly that the drawing cannot hold: a line 2,000,000 km
// east (beyond ±1e12 units) and a clothoid 40 km long (more points than a polyline
// holds). Both are named; nothing is drawn and the host is never asked for them.
TEST(AlignmentImport, ElementsBeyondWhatTheDrawingHoldsAreNamedAndNothingIsDrawn) {
  const double length = 40000;
  const double radius = 1e7;
  const double a = std::sqrt(length * radius);
  const double chord = std::hypot(cad::ClothoidX(a, length), cad::ClothoidY(a, length));
  char end[64];
  std::snprintf(end, sizeof end, "0 %.6f", chord);
  const std::string text =
      "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
      "version=\"1.2\"><Alignments><Alignment name=\"遠い\" staStart=\"0\"><CoordGeom>"
      "<Line><Start>0 0</Start><End>0 2000000000</End></Line>"
      "<Spiral spiType=\"clothoid\" rot=\"ccw\" radiusStart=\"INF\" radiusEnd=\"10000000\" "
      "length=\"40000\"><Start>0 0</Start><End>" +
      std::string(end) + "</End></Spiral></CoordGeom></Alignment></Alignments></LandXML>\n";
  const auto file = std::filesystem::temp_directory_path() / "alignment_import_test_far.xml";
  std::ofstream(file) << text;
  cad::Drawing d;
  const auto run = Import(d, file.string(), "ok\n");
  std::filesystem::remove(file);
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status) << run.outcome.error;
  EXPECT_TRUE(d.topLevel().empty());
  EXPECT_EQ("message box [線形読込] LandXML ファイル「" + file.string() +
                "」には作図できないものがあるため、何も作図せずに終了します。\\n"
                "Alignment「遠い」の 1 番目の要素 <Line>：座標が作図できる範囲（東距・北距 ±1,000,000 km）を超えています\\n"
                "Alignment「遠い」の 2 番目の要素 <Spiral>：緩和曲線が長すぎて作図できません（1 m 毎の点で 32766 m まで） "
                "(OK) -> OK\n",
            run.transcript);
}

TEST(AlignmentImport, AMissingOrUnreadableFileIsSaid) {
  cad::Drawing d;
  const auto run = cad::testing::RunScripted(kProgram, AlignmentImportMain, &d, "ok\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ("message box [線形読込] --landxml で LandXML ファイルを指定してください。終了します。 (OK) -> OK\n",
            run.transcript);
  const auto missing = Import(d, "/nonexistent/road.xml", "ok\n");
  EXPECT_EQ(cad::kExitProgramEnded, missing.outcome.status);
  EXPECT_EQ("message box [線形読込] LandXML ファイル「/nonexistent/road.xml」を読めません。終了します。 (OK) -> OK\n",
            missing.transcript);
}

}  // namespace
}  // namespace alignment_import
