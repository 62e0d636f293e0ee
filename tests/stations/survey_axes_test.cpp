// The coordinate list in surveyors' axes on an alignment whose start and directions
// are known: the import example's road, drawn from its LandXML file and marked from
// its start. X is the northing and Y the easting of the file's points, and 方向角 the
// azimuth clockwise from north, as the file's own lines give them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "alignment_import/alignment_import_program.h"
#include "common/files/landxml/landxml_alignment.h"
#include "stations/sokuten_program.h"
#include "tests/support/saved_drawing.h"
#include "tests/support/scripted_session.h"

namespace sokuten {
namespace {

const std::filesystem::path kRoad = std::filesystem::path(SUITE_SOURCE_DIR) / "examples/alignment_import/road.xml";

// The CSV rows by label: every field after the label.
std::map<std::string, std::vector<std::string>> RowsByLabel(const std::string& csv) {
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string label;
    std::getline(fields, label, ',');
    for (std::string field; std::getline(fields, field, ',');) rows[label].push_back(field);
  }
  return rows;
}

// Azimuth of a line of the file, clockwise from north: atan2(ΔE, ΔN).
double Azimuth(const cad::AlignmentLine& line) {
  const double degrees = std::atan2(line.end.x - line.start.x, line.end.y - line.start.y) * 180 / M_PI;
  return degrees < 0 ? degrees + 360 : degrees;
}

TEST(SurveyAxes, TheImportExampleRoadInXNorthYEastAndClockwiseAzimuths) {
  const cad::LandXmlReading file = cad::readLandXml(cad::testing::FileText(kRoad));
  ASSERT_TRUE(file.problems.empty());
  const auto& elements = file.alignments.at(0).elements;
  const auto& first = std::get<cad::AlignmentLine>(elements.at(0));   // 70° from (N 0, E 0)
  const auto& middle = std::get<cad::AlignmentLine>(elements.at(4));  // after the right curve
  const auto& last = std::get<cad::AlignmentLine>(elements.at(6));    // after the left curve
  EXPECT_NEAR(70, Azimuth(first), 1e-6);

  cad::Drawing d;
  {
    cad::ProgramExtras extras;
    extras.setValue(alignment_import::kLandXmlOption, kRoad.string());
    const auto run = cad::testing::RunScripted(alignment_import::kProgram,
                                               alignment_import::AlignmentImportMain, &d, "", &extras);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  }
  std::string script;
  std::vector<cad::Handle> picked = d.topLevel();
  picked.pop_back();  // the name record the import leaves after the elements
  for (std::size_t i = 0; i < picked.size(); ++i) {
    script += "touch #" + std::to_string(picked[i]) + "\nyes\n" + (i + 1 == picked.size() ? "no\n" : "yes\n");
  }
  script += "click Check1\nclick Option4(0)\nclick 実行\n";  // special points, station type
  cad::ProgramExtras extras;
  extras.setValue(kCoordinateListOption, "list.csv");
  const auto run = cad::testing::RunScripted(kProgram, SokutenMain, &d, script, &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  auto rows = RowsByLabel(extras.outputs().at(kCoordinateListOption));

  const auto expectRow = [&](const std::string& label, cad::Point metres, double azimuth) {
    SCOPED_TRACE(label);
    ASSERT_EQ(5u, rows[label].size());
    EXPECT_NEAR(metres.y, std::stod(rows[label][1]), 0.0005);  // X: northing
    EXPECT_NEAR(metres.x, std::stod(rows[label][2]), 0.0005);  // Y: easting
    EXPECT_NEAR(azimuth, std::stod(rows[label][3]), 1e-5);  // the file has 6 decimals of metres
  };
  EXPECT_EQ((std::vector<std::string>{"0.000", "0.000", "0.000", "70.000000", "70°00′00.0″"}), rows["NO.0"]);
  expectRow("NO.1", {first.start.x + 20 * std::sin(70 * M_PI / 180), 20 * std::cos(70 * M_PI / 180)}, 70);
  expectRow("KA1-1", first.end, Azimuth(first));
  // The curve to the right turns the azimuth up, the one to the left down again.
  expectRow("KA1-2", middle.start, Azimuth(middle));
  EXPECT_NEAR(124.33, Azimuth(middle), 0.01);
  expectRow("EC.2", last.start, Azimuth(last));
  EXPECT_NEAR(99.32, Azimuth(last), 0.01);
  expectRow("EP.", last.end, Azimuth(last));
}

}  // namespace
}  // namespace sokuten
