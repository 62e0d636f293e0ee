// The round trip of an alignment from a design program: its LandXML drawn by
// alignment_import, marked by 測点 from the file's start station and written out again
// gives back the same name, desc and state, elements, lengths, chainages and
// coordinates (to 1 mm).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "alignment_import/alignment_import_program.h"
#include "common/files/landxml/landxml_alignment.h"
#include "common/records/alignment_name.h"
#include "stations/sokuten_program.h"
#include "tests/support/saved_drawing.h"
#include "tests/support/scripted_session.h"
#include "tests/support/xmllint.h"

namespace sokuten {
namespace {

const std::filesystem::path kSource = SUITE_SOURCE_DIR;
constexpr double kMm = 0.001;  // metres: what the round trip must keep

// The file's alignment drawn into an empty drawing by alignment_import.
cad::Drawing Imported(const std::filesystem::path& file) {
  cad::Drawing d;
  cad::ProgramExtras extras;
  extras.setValue(alignment_import::kLandXmlOption, file.string());
  const auto run = cad::testing::RunScripted(alignment_import::kProgram,
                                             alignment_import::AlignmentImportMain, &d, "", &extras);
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  return d;
}

// The drawn elements in drawing order: every top-level entity but the name record.
std::vector<cad::Handle> Elements(const cad::Drawing& d) {
  std::vector<cad::Handle> elements;
  for (cad::Handle h : d.topLevel()) {
    const auto* group = std::get_if<cad::Group>(&d.at(h).shape);
    if (group == nullptr || group->attributes.empty() ||
        group->attributes[0].name != cad::kAlignmentAttrName) {
      elements.push_back(h);
    }
  }
  return elements;
}

// Every drawn element picked in drawing order (the file's walking order), the start
// station typed, the special points on, 実行; returns the LandXML written.
std::string MarkedAndExported(cad::Drawing& d, const std::string& number, const std::string& plus) {
  std::string script;
  const std::vector<cad::Handle> elements = Elements(d);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    script += "touch #" + std::to_string(elements[i]) + "\nyes\n" +
              (i + 1 == elements.size() ? "no\n" : "yes\n");
  }
  script += "type Text1 \"" + number + "\"\ntype Text2 \"" + plus + "\"\nclick Check1\nclick 実行\n";
  cad::ProgramExtras extras;
  extras.setValue(kLandXmlOption, "out.xml");
  const auto run = cad::testing::RunScripted(kProgram, SokutenMain, &d, script, &extras);
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  const auto file = extras.outputs().find(kLandXmlOption);
  return file == extras.outputs().end() ? std::string() : file->second;
}

void ExpectSamePoint(cad::Point expected, cad::Point actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, kMm) << what;
  EXPECT_NEAR(expected.y, actual.y, kMm) << what;
}

void ExpectSameRadius(double expected, double actual, const char* what) {
  if (std::isinf(expected)) {
    EXPECT_TRUE(std::isinf(actual)) << what << " " << actual;
  } else {
    EXPECT_NEAR(expected, actual, kMm) << what;
  }
}

// Element for element: the kind, start station, length, the points, and the rotation
// and radii of curves and spirals.
void ExpectSameElement(const cad::AlignmentElement& expected, const cad::AlignmentElement& actual) {
  ASSERT_EQ(expected.index(), actual.index());
  EXPECT_NEAR(cad::ElementLength(expected), cad::ElementLength(actual), kMm);
  std::visit(
      [&](const auto& want) {
        using Element = std::decay_t<decltype(want)>;
        const Element& got = std::get<Element>(actual);
        EXPECT_NEAR(want.staStart, got.staStart, kMm);
        ExpectSamePoint(want.start, got.start, "start");
        ExpectSamePoint(want.end, got.end, "end");
        if constexpr (std::is_same_v<Element, cad::AlignmentCurve>) {
          EXPECT_EQ(want.rot, got.rot);
          ExpectSamePoint(want.centre, got.centre, "centre");
          ExpectSameRadius(want.radius, got.radius, "radius");
        }
        if constexpr (std::is_same_v<Element, cad::AlignmentSpiral>) {
          EXPECT_EQ(want.rot, got.rot);
          ExpectSamePoint(want.pi, got.pi, "PI");
          ExpectSameRadius(want.radiusStart, got.radiusStart, "radiusStart");
          ExpectSameRadius(want.radiusEnd, got.radiusEnd, "radiusEnd");
        }
      },
      expected);
}

struct RoundTrip {
  const char* file;    // from the source folder
  const char* number;  // start station N and plus distance P (metres) at the 20 m interval
  const char* plus;
};

// The import example's road (line, clothoid curve to the right, line, simple curve to
// the left, line, from 0 m), and a ramp from 1234.5 m that starts in a clothoid walked
// towards its origin and runs through a compound curve into a reverse curve, 7 km north.
const RoundTrip kRoundTrips[] = {
    {"examples/alignment_import/road.xml", "0", "0"},
    {"tests/stations/landxml/ramp.xml", "61", "14.5"},
};

TEST(LandXmlRoundTrip, ImportedMarkedAndExportedGivesTheSameAlignment) {
  for (const RoundTrip& trip : kRoundTrips) {
    SCOPED_TRACE(trip.file);
    const cad::LandXmlReading given = cad::readLandXml(cad::testing::FileText(kSource / trip.file));
    ASSERT_TRUE(given.problems.empty()) << given.problems.front();
    ASSERT_EQ(1u, given.alignments.size());

    cad::Drawing d = Imported(kSource / trip.file);
    const std::string written = MarkedAndExported(d, trip.number, trip.plus);
    EXPECT_EQ(0, cad::testing::Xmllint(written)) << written;
    const cad::LandXmlReading back = cad::readLandXml(written);
    ASSERT_TRUE(back.problems.empty()) << back.problems.front();
    ASSERT_EQ(1u, back.alignments.size());

    const cad::Alignment& want = given.alignments[0];
    const cad::Alignment& got = back.alignments[0];
    // The name, desc and state travel through the drawing's alignment name record.
    EXPECT_EQ(want.name, got.name);
    EXPECT_EQ(want.description, got.description);
    EXPECT_EQ(want.state, got.state);
    EXPECT_NEAR(want.staStart, got.staStart, kMm);
    EXPECT_NEAR(cad::alignmentLength(want), cad::alignmentLength(got), kMm);
    ASSERT_EQ(want.elements.size(), got.elements.size());
    for (std::size_t i = 0; i < want.elements.size(); ++i) {
      SCOPED_TRACE("element " + std::to_string(i + 1));
      ExpectSameElement(want.elements[i], got.elements[i]);
    }
  }
}

}  // namespace
}  // namespace sokuten
