// DXF files of other programs (fixtures/): every section read and carried, handles
// never given twice, heights and points kept; damaged files repaired with a warning
// naming the line, or refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "common/files/dxf/dxf_binary.h"
#include "common/files/dxf/dxf_tags.h"
#include "dxf_test_support.h"
#include "fuzz/dxf_fuzz_input.h"

namespace cad {
namespace {

using test::dxfOf;
using test::dxfTextOf;
using test::readDxfText;

std::filesystem::path fixtures() { return std::filesystem::path(SUITE_SOURCE_DIR) / "tests/common/files/dxf/fixtures"; }

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A file as the tests and the fuzz target read it (a fuzz seed may move its handles).
Drawing readFile(const std::filesystem::path& path, std::vector<std::string>* warnings = nullptr) {
  return readDxf(fuzz::dxfFuzzInput(bytesOf(path)), path.filename().string(), [warnings](const std::string& w) {
    if (warnings != nullptr) warnings->push_back(w);
  });
}

// The handles of a written file: each record's and sub-record's own (5, or 105 of a
// DIMSTYLE), and the ones given twice.
struct Handles {
  std::set<std::uint64_t> all;
  std::vector<std::string> twice;
  std::uint64_t seed = 0;
};
Handles handlesOf(const std::string& text) {
  dxf::TagReader reader(text, "out.dxf");
  dxf::Tag tag;
  Handles out;
  bool awaiting = false;
  std::string variable;
  while (reader.next(tag)) {
    if (tag.code == 9) variable = std::string(tag.value);
    if (tag.code == 5 && variable == "$HANDSEED") {
      out.seed = reader.handle(tag);
      variable.clear();
      continue;
    }
    if (tag.code == 0) {
      awaiting = true;
      variable.clear();
      continue;
    }
    if ((tag.code == 5 || tag.code == 105) && awaiting) {
      awaiting = false;
      const std::uint64_t h = reader.handle(tag);
      if (!out.all.insert(h).second) out.twice.push_back(std::string(tag.value) + " at line " + std::to_string(tag.line));
    }
  }
  return out;
}

// An R2000 file with block records and objects (nothing to bring to the newer form):
// its header variables, then `entities`. Handles 1 to 3 are taken.
std::string fullDxf(const test::Tags& entities, const test::Tags& header = {}) {
  test::Tags all{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}};
  all.insert(all.end(), header.begin(), header.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "1"},
                         {0, "BLOCK_RECORD"}, {5, "2"}, {330, "1"}, {2, "*Model_Space"}, {0, "ENDTAB"},
                         {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  all.insert(all.end(), entities.begin(), entities.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}, {0, "DICTIONARY"}, {5, "3"}, {330, "0"},
                         {0, "ENDSEC"}, {0, "EOF"}});
  return dxfOf(all);
}

// The seed a file names, or 0.
std::uint64_t seedOf(const std::string& bytes) {
  const std::string text = fuzz::dxfFuzzInput(bytes);
  return handlesOf(dxf::isBinaryDxf(text) ? dxf::binaryDxfAsText(text, "in.dxf") : text).seed;
}

// Every DXF file the tests and fuzz targets keep, read and written again (also after a
// change that makes new handles): no handle twice, the seed above every handle and not
// below the file's own.
TEST(DxfForeignFiles, NoHandleIsWrittenTwice) {
  std::vector<std::filesystem::path> files;
  for (const auto& folder : {fixtures(), std::filesystem::path(SUITE_SOURCE_DIR) / "fuzz/seeds/dxf_reader",
                             std::filesystem::path(SUITE_SOURCE_DIR) / "fuzz/regressions/dxf_reader"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  }
  ASSERT_GE(files.size(), 9u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    Drawing d = readFile(path);
    const std::string once = dxfTextOf(d);
    d.add({0, 0, Pen{}, Line{{0, 0}, {1, 1}}});
    d.add({0, 0, Pen{}, MarkSymbol{{2, 2}, 8}});
    for (const std::string& text : {once, dxfTextOf(d), dxfTextOf(d, {DxfWriteOptions::Version::kR2000})}) {
      const Handles h = handlesOf(text);
      EXPECT_EQ(std::vector<std::string>{}, h.twice);
      ASSERT_FALSE(h.all.empty());
      EXPECT_GT(h.seed, *h.all.rbegin());
      EXPECT_GE(h.seed, seedOf(bytesOf(path)));
    }
  }
}

// An ATTRIB whose handle is the file's highest: new records go above it.
TEST(DxfForeignFiles, HandlesOfAttributesVerticesAndPointersCount) {
  const Drawing d = readFile(fixtures() / "attrib_last.dxf");
  EXPECT_GT(d.nextHandle(), static_cast<Handle>(0x3A));
  // A pointer to a handle no record has (a dangling owner) is not given to a new one,
  // and neither is anything below the file's $HANDSEED.
  const std::string text = fullDxf({{0, "LINE"}, {5, "20"}, {330, "2"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
                                    {0, "POLYLINE"}, {5, "21"}, {330, "2"}, {66, "1"}, {70, "8"},
                                    {0, "VERTEX"}, {5, "C0"}, {10, "0"}, {20, "0"}, {70, "32"},
                                    {0, "SEQEND"}, {5, "C1"}});
  EXPECT_EQ(static_cast<Handle>(0xC2), readDxfText(text).nextHandle());
  const std::string seeded = fullDxf({{0, "LINE"}, {5, "20"}, {330, "2"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}},
                                     {{9, "$HANDSEED"}, {5, "B3"}});
  EXPECT_EQ(static_cast<Handle>(0xB3), readDxfText(seeded).nextHandle());
  const std::string dangling = fullDxf({{0, "LINE"}, {5, "20"}, {330, "7A"}, {10, "0"}, {20, "0"}, {11, "1"},
                                        {21, "1"}});
  EXPECT_EQ(static_cast<Handle>(0x7B), readDxfText(dangling).nextHandle());
}

// Sections the reader does not model, whatever their tags, are carried whole.
TEST(DxfForeignFiles, SectionsOfEveryKindAreCarried) {
  for (const std::string name : {"THUMBNAILIMAGE", "ACDSDATA"}) {
    const std::string file = name == "ACDSDATA" ? "leader_arrows_with_acdsdata.dxf" : "leader_arrows_with_thumbnail.dxf";
    const std::string in = bytesOf(fixtures() / file);
    const std::string section = in.substr(in.find("  0\nSECTION\n  2\n" + name));
    const std::string out = dxfTextOf(readFile(fixtures() / file));
    EXPECT_NE(std::string::npos, out.find(section.substr(0, section.find("ENDSEC") + 6))) << name;
  }
}

// Heights and points of an R12 and an R2000 file come back as they were.
TEST(DxfForeignFiles, HeightsAndPointsAreKept) {
  for (const std::string file : {"z_R12.dxf", "z_R2000.dxf"}) {
    SCOPED_TRACE(file);
    Drawing d = readFile(fixtures() / file);
    const std::string out = dxfTextOf(d);
    EXPECT_NE(std::string::npos, out.find(" 30\n5.0\n")) << "the LINE's start height";
    EXPECT_NE(std::string::npos, out.find(" 31\n7.0\n")) << "the LINE's end height";
    EXPECT_NE(std::string::npos, out.find("  0\nPOINT\n"));
    EXPECT_NE(std::string::npos, out.find(" 30\n12.5\n"));
    EXPECT_EQ(std::string::npos, out.find("  0\nINSERT\n"));
    // Moved by a program: the heights stay with it, the point stays a POINT.
    for (Handle h : d.allInOrder()) {
      Entity& e = d.at(h);
      if (auto* line = std::get_if<Line>(&e.shape)) line->p2.x += 1;
      if (auto* mark = std::get_if<MarkSymbol>(&e.shape)) mark->at.x += 1;
    }
    const std::string moved = dxfTextOf(d);
    EXPECT_NE(std::string::npos, moved.find(" 31\n7.0\n"));
    EXPECT_NE(std::string::npos, moved.find("  0\nPOINT\n"));
    EXPECT_NE(std::string::npos, moved.find(" 30\n12.5\n"));
  }
}

struct Damage {
  const char* what;
  test::Tags entities;
  std::vector<std::string> warnings;
  std::vector<std::string> written;  // pieces of the written file
};

// Damages other readers repair are repaired, each with a warning naming its line; the
// file written from it is consistent.
TEST(DxfForeignFiles, DamagedFilesAreRepairedWithAWarning) {
  const Damage damages[] = {
      {"a vertex count far beyond the vertices given",
       {{0, "LWPOLYLINE"}, {5, "A"}, {67, "1"}, {100, "AcDbPolyline"}, {90, "2000000000"}, {70, "0"},
        {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}},
       {"test.dxf: line 45: the LWPOLYLINE says 2000000000 (group code 90) where its data has 3; it is read and "
        "written with 3"},
       {" 90\n3\n"}},
      {"a hatch declaring 999,999,999 paths",
       {{0, "HATCH"}, {5, "A"}, {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"}, {2, "SOLID"}, {70, "1"},
        {71, "0"}, {91, "999999999"}, {92, "3"}, {72, "0"}, {73, "1"}, {93, "9"}, {10, "0"}, {20, "0"},
        {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}, {97, "0"}, {75, "1"}, {76, "1"}, {98, "1"}, {10, "0"}, {20, "0"}},
       {"test.dxf: line 55: the HATCH says 999999999 (group code 91) where its data has 1; it is read and written "
        "with 1",
        "test.dxf: line 63: the HATCH says 9 (group code 93) where its data has 3; it is read and written with 3"},
       {" 91\n1\n", " 93\n3\n"}},
      {"a 3-D polyline without its SEQEND",
       {{0, "POLYLINE"}, {5, "A"}, {8, "L"}, {66, "1"}, {70, "8"}, {0, "VERTEX"}, {5, "B"}, {10, "0"}, {20, "0"},
        {70, "32"}, {0, "LINE"}, {5, "C"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}},
       {"test.dxf: line 37: the POLYLINE has no SEQEND after its vertices; one is added"},
       {"  0\nSEQEND\n  5\nD\n330\nA\n100\nAcDbEntity\n  8\nL\n  0\nLINE\n"}},
      {"a group code no reader takes",
       {{0, "CIRCLE"}, {5, "A"}, {67, "1"}, {10, "0"}, {20, "0"}, {40, "1"}, {99999, "x"}},
       {"test.dxf: line 49: group code 99999 is not one of DXF's; it is left out"},
       {" 40\n1\n  0\nENDSEC"}},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<std::string> warnings;
    const Drawing d = readDxfText(fullDxf(damage.entities), &warnings);
    EXPECT_EQ(damage.warnings, warnings);
    const std::string out = dxfTextOf(d);
    for (const std::string& piece : damage.written) EXPECT_NE(std::string::npos, out.find(piece)) << piece;
    std::vector<std::string> again;
    readDxfText(out, &again);
    EXPECT_EQ(std::vector<std::string>{}, again);
  }
}

// A header variable after the header's end is taken into the header.
TEST(DxfForeignFiles, AHeaderVariableOutsideItsSectionIsTakenIn) {
  std::vector<std::string> warnings;
  const std::string text = dxfOf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
                                  {9, "$EXTMIN"}, {10, "1"}, {20, "2"}, {30, "0"},
                                  {0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {0, "EOF"}});
  const std::string out = dxfTextOf(readDxfText(text, &warnings));
  EXPECT_EQ((std::vector<std::string>{"test.dxf: line 11: the header variable $EXTMIN stands outside the HEADER "
                                      "section; it is taken into it"}),
            warnings);
  EXPECT_LT(out.find("$EXTMIN\n 10\n1\n"), out.find("ENDSEC"));
}

// What cannot be repaired is refused with its line: 102 groups that do not close.
TEST(DxfForeignFiles, UnbalancedGroupsOfTagsAreRefused) {
  const std::pair<test::Tags, std::string> cases[] = {
      {{{0, "LINE"}, {5, "A"}, {102, "{ACAD_REACTORS"}, {330, "1"}, {100, "AcDbEntity"}},
       "test.dxf: line 19: a group of tags opened with 102 is not closed before the next record"},
      {{{0, "LINE"}, {5, "A"}, {102, "}"}},
       "test.dxf: line 19: a group of tags closed with 102 that was never opened"},
      {{{0, "LINE"}, {5, "A"}, {102, "{A"}, {102, "{B"}, {102, "}"}},
       "test.dxf: line 21: a group of tags opened with 102 inside another one"},
  };
  for (const auto& [entities, message] : cases) {
    try {
      readDxfText(test::dxfWithEntities(entities));
      ADD_FAILURE() << message;
    } catch (const DrawingFileError& e) {
      EXPECT_EQ(message, e.what());
    }
  }
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

// The R12 fixtures: the code page taken is warned about, and --dxf-encoding overrides it.
TEST(DxfForeignFiles, TheCodePageGuessIsWarnedAndCanBeOverridden) {
  std::vector<std::string> warnings;
  const std::string kana = bytesOf(fixtures() / "jp_r12_kana_utf8like.dxf");
  Drawing d = readDxf(kana, "kana.dxf", [&](const std::string& w) { warnings.push_back(w); });
  std::vector<std::string> texts;
  for (Handle h : d.allInOrder()) texts.push_back(std::get<FixedText>(d.at(h).shape).text);
  EXPECT_EQ((std::vector<std::string>{"ﾅｶ", "ﾆｼ"}), texts);
  ASSERT_EQ(1u, warnings.size());
  EXPECT_EQ(0u, warnings[0].find("kana.dxf: the file names no code page ($DWGCODEPAGE); its texts are read as CP932"));
  // Written as R2000 in CP932, they are the file's bytes again.
  EXPECT_NE(std::string::npos, test::dxfTextOf(d, {DxfWriteOptions::Version::kR2000}).find("\n\xC5\xB6\n"));
  d = readDxf(kana, "kana.dxf", nullptr, DxfReadOptions{"UTF-8"});
  EXPECT_EQ("Ŷ", std::get<FixedText>(d.at(d.allInOrder().front()).shape).text);
  d = readDxf(kana, "kana.dxf", nullptr, DxfReadOptions{"ANSI_1252"});
  EXPECT_EQ("Å¶", std::get<FixedText>(d.at(d.allInOrder().front()).shape).text);
  EXPECT_TRUE(knownDxfEncoding("CP1252"));
  EXPECT_TRUE(knownDxfEncoding("ANSI_932"));
  EXPECT_FALSE(knownDxfEncoding("NO-SUCH-PAGE"));
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

// A binary file (one-byte group codes before R13, two-byte ones after) holds the same
// drawing as the text file it was made from.
TEST(DxfForeignFiles, BinaryFilesAreReadAsTheirTextForm) {
  for (const std::string name : {"z_R12", "z_R2000"}) {
    SCOPED_TRACE(name);
    const Drawing text = readFile(fixtures() / (name + ".dxf"));
    const Drawing binary = readFile(fixtures() / (name + "_binary.dxf"));
    EXPECT_EQ(test::jsonOf(text), test::jsonOf(binary));
    const std::string out = dxfTextOf(binary);
    EXPECT_NE(std::string::npos, out.find(" 31\n7\n")) << "the LINE's end height";
  }
}

}  // namespace
}  // namespace cad
