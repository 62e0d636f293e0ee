// 測点 run on drawings saved by the curve setting-out tool and the clothoid drawing tool:
// their alignments picked and marked with a circle every metre and the special points;
// every station lies on the drawn alignment, those on a clothoid on its drawn curve
// (within 1 mm), and KA and KE are labelled at the clothoid's origin and far end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "common/files/drawing_file.h"
#include "common/files/sfc/sfc_reader.h"
#include "common/files/sfc/sfc_writer.h"
#include "stations/sokuten_program.h"
#include "tests/stations/support/drawn_alignment.h"
#include "tests/stations/support/drawn_marks.h"
#include "tests/support/scripted_session.h"

namespace sokuten {
namespace {

const std::filesystem::path kSaved =
    std::filesystem::path(SUITE_SOURCE_DIR) / "tests/stations/saved_drawings";

enum class End { kNone, kOrigin, kFar };

// A special point: its label, and for KA and KE the clothoid group and the end of its
// polyline the label belongs at.
struct Label {
  const char* text;
  cad::Handle clothoid = 0;
  End end = End::kNone;
};

struct SavedAlignment {
  const char* file;
  std::vector<cad::Handle> picks;  // the elements in walking order
  std::vector<Label> labels;       // in the order they are drawn
  // How near the stations on a clothoid come to its drawn curve, in drawing units: 1 mm,
  // or what the host's spline allows where it leaves the clothoid in its last span (see
  // clothoid_files_test.cpp).
  double onDrawnCurve = 1;
};

// Torvane's symmetric clothoid curve (A 80 m, R 150 m, turning left; the tangents cut at
// KA, width lines beside the clothoids): line – clothoid – arc – clothoid stored from its
// own KA – line. Quellin's clothoids from the end of a straight at (0, 0), each with its
// tangent arc: A 50 m bending left; A 60 m bending right on a host of version 901.
const SavedAlignment kSavedAlignments[] = {
    {"torvane_clothoid_curve.json",
     {1, 4, 15, 10, 2},
     {{"KA1-1", 4, End::kOrigin}, {"KE1-1", 4, End::kFar}, {"KE1-2", 10, End::kFar},
      {"KA1-2", 10, End::kOrigin}, {"EP."}}},
    {"quellin_two_clothoids.json",
     {1, 3, 30},
     {{"KA1-1", 3, End::kOrigin}, {"KE1-1", 3, End::kFar}, {"EP."}},
     40},
    {"quellin_right_bend.json",
     {1, 3, 8},
     {{"KA1-1", 3, End::kOrigin}, {"KE1-1", 3, End::kFar}, {"EP."}}},
};

// Picks the elements, then: no station texts, a circle every metre, no tick bars, the
// special points in the station type (a circle at the point and the bare label).
std::string MarkEveryMetre(const std::vector<cad::Handle>& picks) {
  std::string script;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    script += "touch #" + std::to_string(picks[i]) + "\nyes\n" +
              (i + 1 == picks.size() ? "no\n" : "yes\n");
  }
  return script +
         "click Option1(0)\ntype Text7 \"1\"\nclick Option3(0)\nclick Check1\nclick Option4(0)\n"
         "click 実行\n";
}

// Chainage in metres of each special point of the coordinate list, by label.
std::map<std::string, double> SpecialChainages(const std::string& csv) {
  std::map<std::string, double> chainages;
  std::istringstream rows(csv);
  std::string row;
  std::getline(rows, row);  // the header
  while (std::getline(rows, row)) {
    const std::string label = row.substr(0, row.find(','));
    if (label.rfind("NO.", 0) == 0) continue;
    chainages[label] = std::stod(row.substr(label.size() + 1));
  }
  return chainages;
}

TEST(SavedDrawingSession, StationsOnTheDrawnAlignmentAndKaKeAtTheClothoidEnds) {
  for (const SavedAlignment& saved : kSavedAlignments) {
    SCOPED_TRACE(saved.file);
    cad::Drawing d = cad::readDrawingFile(kSaved / saved.file);
    const cad::Drawing before = d;
    const std::size_t entities = d.topLevel().size();
    cad::ProgramExtras extras;
    extras.setValue(kCoordinateListOption, "list.csv");
    const auto run =
        cad::testing::RunScripted(kProgram, SokutenMain, &d, MarkEveryMetre(saved.picks), &extras);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
    const testing::DrawnMarks marks = testing::MarksAfter(d, entities);

    std::vector<std::string> labels;
    for (const Label& label : saved.labels) labels.push_back(label.text);
    ASSERT_EQ(labels, marks.textStrings());
    ASSERT_GT(marks.circles.size(), labels.size());
    const std::size_t stations = marks.circles.size() - labels.size();

    // Each special point's circle: KA at the clothoid polyline's first vertex (its
    // origin), KE at its last.
    for (std::size_t i = 0; i < saved.labels.size(); ++i) {
      const Label& label = saved.labels[i];
      if (label.end == End::kNone) continue;
      const std::vector<cad::Point>& vertices = testing::ClothoidVertices(before, label.clothoid);
      const cad::Point want = label.end == End::kOrigin ? vertices.front() : vertices.back();
      const cad::Point at = marks.circles[stations + i].centre;
      EXPECT_LT(std::hypot(at.x - want.x, at.y - want.y), 1) << label.text;
    }

    // The stations, one every metre from 0: those between a clothoid's KA and KE on
    // that clothoid's drawn curve, the others on the drawn alignment.
    const std::map<std::string, double> chainages =
        SpecialChainages(extras.outputs().at(kCoordinateListOption));
    EXPECT_EQ(std::ceil(chainages.at("EP.")), static_cast<double>(stations));
    std::size_t onClothoids = 0;
    for (std::size_t k = 0; k < stations; ++k) {
      const double metres = static_cast<double>(k);
      const cad::Point p = marks.circles[k].centre;
      cad::Handle clothoid = 0;
      for (std::size_t i = 0; i + 1 < saved.labels.size(); ++i) {
        const Label& a = saved.labels[i];
        const Label& b = saved.labels[i + 1];
        if (a.clothoid != 0 && a.clothoid == b.clothoid && metres >= chainages.at(a.text) &&
            metres <= chainages.at(b.text)) {
          clothoid = a.clothoid;
        }
      }
      if (clothoid == 0) {
        EXPECT_LT(testing::DistanceToAlignment(before, saved.picks, p), 1) << "station " << k << " m";
        continue;
      }
      ++onClothoids;
      EXPECT_LT(testing::DistanceToPath(p, testing::ClothoidPath(before, clothoid)),
                saved.onDrawnCurve)
          << "station " << k << " m on #" << clothoid;
    }
    EXPECT_GT(onClothoids, 30u);
  }
}

// The curve setting-out tool's clothoid curve written as SFC (each clothoid group a
// clothoid feature) and read back: 測点 marks the very stations it marks on the
// drawing as saved, within 0.01 mm, and the same labels.
TEST(SavedDrawingSession, TheClothoidCurveThroughAnSfcFileGetsTheSameStations) {
  const SavedAlignment& saved = kSavedAlignments[0];
  const cad::Drawing native = cad::readDrawingFile(kSaved / saved.file);
  std::ostringstream file;
  cad::writeSfc(native, file);
  const std::string text = file.str();
  EXPECT_EQ(2u, [&] {
    std::size_t n = 0;
    for (std::size_t at = text.find("clothoid_feature("); at != std::string::npos;
         at = text.find("clothoid_feature(", at + 1)) {
      ++n;
    }
    return n;
  }());
  const cad::Drawing fromSfc = cad::readSfc(text, "curve.sfc", nullptr);
  ASSERT_EQ(native.topLevel().size(), fromSfc.topLevel().size());
  // The same elements: the entities at the same places among the top-level ones.
  std::vector<cad::Handle> picks;
  for (cad::Handle h : saved.picks) {
    const auto at = std::find(native.topLevel().begin(), native.topLevel().end(), h) - native.topLevel().begin();
    picks.push_back(fromSfc.topLevel()[static_cast<std::size_t>(at)]);
  }
  const auto mark = [](cad::Drawing d, const std::vector<cad::Handle>& elements) {
    const std::size_t entities = d.topLevel().size();
    cad::ProgramExtras extras;
    extras.setValue(kCoordinateListOption, "list.csv");
    const auto run = cad::testing::RunScripted(kProgram, SokutenMain, &d, MarkEveryMetre(elements), &extras);
    EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
    return testing::MarksAfter(d, entities);
  };
  const testing::DrawnMarks want = mark(native, saved.picks);
  const testing::DrawnMarks got = mark(fromSfc, picks);
  EXPECT_EQ(want.textStrings(), got.textStrings());
  ASSERT_EQ(want.circles.size(), got.circles.size());
  ASSERT_GT(want.circles.size(), 100u);
  for (std::size_t k = 0; k < want.circles.size(); ++k) {
    EXPECT_LT(std::hypot(want.circles[k].centre.x - got.circles[k].centre.x,
                         want.circles[k].centre.y - got.circles[k].centre.y),
              0.01)
        << "station circle " << k;
  }
}

}  // namespace
}  // namespace sokuten
