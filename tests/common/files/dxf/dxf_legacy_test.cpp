/*
 * Tests that records read from an R12 file are rewritten in the newer form, with handles, owners
 * (330) and subclass markers (100) added, and that kinds the newer form cannot hold are dropped
 * with a warning. `upgradeEntity` handles one entity record and `upgradeLegacy` handles a whole
 * `Content`, whose tables it completes from a blank. `lines` reduces a record's text to "code
 * value" lines so that results can be compared as plain strings. The last test goes through the
 * whole read and write path and checks that a newer file is kept as it is while an R12 file is
 * upgraded.
 */
#include "common/files/dxf/dxf_legacy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/files/dxf/dxf_records.h"
#include "dxf_test_support.h"

namespace cad::dxf {
namespace {

// Code padding and line-end style drop out here, because the reader parses each tag and this
// writes every one back as "code value\n".
std::string lines(std::string_view text) {
  TagReader reader(text, "t.dxf");
  std::string out;
  Tag tag;
  while (reader.next(tag)) out += std::to_string(tag.code) + " " + std::string(tag.value) + "\n";
  return out;
}

// The first record of an R12 ENTITIES section given as "code\nvalue" lines.
struct LegacyEntity {
  // Declared first so that it is filled before the constructor body reads it, and kept as a member
  // because the reader and the tags it yields view this text.
  std::string text;
  Content content;
  Record record;
  explicit LegacyEntity(std::string tags) : text(std::move(tags)) {
    content.source = "r12.dxf";
    // These are the owners the cases expect: an entity in model space gets "330 1F", and one
    // marked "67 1" (the POLYLINE) gets "330 1B".
    content.modelSpace = 0x1F;
    content.paperSpace = 0x1B;
    TagReader reader(text, "r12.dxf");
    RecordStream records(reader, text, "ENTITIES", 0, 1);
    // Every case must hold at least one record before ENDSEC, or the tests below would work on an
    // empty record.
    EXPECT_TRUE(records.next(record));
  }
};

TEST(DxfLegacy, EntitiesTakeSubclassMarkersOwnersAndHandles) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases{
      {"a line keeps its heights and takes its handle and owner",
       "0\nLINE\n5\n2A\n8\nWALL\n62\n1\n10\n0\n20\n0\n30\n5.5\n11\n10\n21\n0\n31\n7\n0\nENDSEC\n",
       "0 LINE\n5 2A\n330 1F\n100 AcDbEntity\n8 WALL\n62 1\n100 AcDbLine\n10 0\n20 0\n30 5.5\n11 10\n21 0\n31 7\n"},
      {"an arc's angles go to its own subclass; a handle is given where it has none",
       "0\nARC\n8\n0\n10\n1\n20\n2\n40\n3\n50\n0\n51\n90\n0\nENDSEC\n",
       "0 ARC\n5 64\n330 1F\n100 AcDbEntity\n8 0\n100 AcDbCircle\n10 1\n20 2\n40 3\n100 AcDbArc\n50 0\n51 90\n"},
      {"a text's vertical alignment in the second AcDbText",
       "0\nTEXT\n5\n30\n8\n0\n10\n0\n20\n0\n40\n2.5\n1\nABC\n72\n1\n11\n5\n21\n0\n73\n2\n0\nENDSEC\n",
       "0 TEXT\n5 30\n330 1F\n100 AcDbEntity\n8 0\n100 AcDbText\n10 0\n20 0\n40 2.5\n1 ABC\n72 1\n11 5\n21 0\n"
       "100 AcDbText\n73 2\n"},
      {"a polyline's vertices and SEQEND are owned by it; paper space by 67",
       "0\nPOLYLINE\n5\n40\n67\n1\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n5\n41\n8\n0\n10\n1\n20\n2\n30\n3\n0\nSEQEND\n5\n42\n8\n0\n"
       "0\nENDSEC\n",
       "0 POLYLINE\n5 40\n330 1B\n100 AcDbEntity\n67 1\n8 0\n100 AcDb2dPolyline\n66 1\n70 0\n"
       "0 VERTEX\n5 41\n330 40\n100 AcDbEntity\n8 0\n100 AcDbVertex\n100 AcDb2dVertex\n10 1\n20 2\n30 3\n"
       "0 SEQEND\n5 42\n330 40\n100 AcDbEntity\n8 0\n"},
  };
  for (const Case& c : cases) {
    LegacyEntity e(c.in);
    // This is the handle given to an entity without one: the ARC case has no 5 tag and expects "5
    // 64", which is this value in hex.
    std::uint64_t next = 0x64;
    // Any warning fails the test, since these kinds must all upgrade without one.
    const auto upgraded = upgradeEntity(e.content, e.record, next, [](const std::string& w) { ADD_FAILURE() << w; });
    ASSERT_TRUE(upgraded.has_value()) << c.name;
    EXPECT_EQ(c.out, lines(upgraded->text)) << c.name;
  }
}

TEST(DxfLegacy, AKindTheNewerFileCannotTakeIsLeftOutWithAWarning) {
  LegacyEntity e("0\nOLEFRAME\n5\n2A\n8\n0\n0\nENDSEC\n");
  // Set by hand so that the warning can be checked to cite the record's line.
  e.record.line = 120;
  std::uint64_t next = 0x64;
  std::vector<std::string> warnings;
  // No result means the entity is left out; the warning names the source and line and then the
  // kind.
  EXPECT_FALSE(upgradeEntity(e.content, e.record, next, [&](const std::string& w) { warnings.push_back(w); }));
  EXPECT_EQ((std::vector<std::string>{"r12.dxf: line 120: a OLEFRAME entity of an R12 file cannot be carried into the "
                                      "newer file written; it is left out"}),
            warnings);
}

TEST(DxfLegacy, TablesAndBlocksGainBlockRecordsAndTheBlanksLayouts) {
  const std::string text =
      "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWALL\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n";
  Content c;
  c.source = "r12.dxf";
  TagReader reader(text, "r12.dxf");
  RecordStream records(reader, text, "TABLES", 0, 1);
  Record r;
  Table layers;
  while (records.next(r)) {
    // The TABLE record becomes the table's head, and each LAYER record after it becomes an entry.
    if (r.type == "TABLE") layers = Table{"LAYER", r, {}};
    if (r.type == "LAYER") layers.entries.push_back(r);
  }
  c.tables.push_back(layers);
  // Starting at 1, so every handle the upgrade hands out comes from this counter.
  std::uint64_t next = 1;
  upgradeLegacy(c, next, [](const std::string& w) { ADD_FAILURE() << w; });
  const Table* upgraded = c.table("LAYER");
  ASSERT_NE(nullptr, upgraded);
  ASSERT_EQ(1u, upgraded->entries.size());
  const Record& wall = upgraded->entries[0];
  // The layer takes a fresh handle, its owner is the table head's handle, and both subclass
  // markers are placed before its own tags.
  EXPECT_EQ("0 LAYER\n5 " + handleText(wall.handle) + "\n330 " + handleText(upgraded->head.handle) +
                "\n100 AcDbSymbolTableRecord\n100 AcDbLayerTableRecord\n2 WALL\n70 0\n62 3\n6 CONTINUOUS\n",
            lines(wall.text));
  // Every table the blank has, with the block records of the model and paper space.
  for (const char* name : {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"}) {
    EXPECT_NE(nullptr, c.table(name)) << name;
  }
  // The model and paper space handles, left unset here, come from the block records the upgrade
  // adds.
  EXPECT_NE(0u, c.modelSpace);
  EXPECT_NE(0u, c.paperSpace);
  EXPECT_FALSE(c.objects.empty());
  EXPECT_GE(c.highestHandle, wall.handle);
  // The counter stays one past the highest handle in use, so later handles cannot collide with
  // those just given.
  EXPECT_EQ(c.highestHandle + 1, next);
}

}  // namespace
}  // namespace cad::dxf

namespace cad {
namespace {

// A file of a newer version without block records keeps the entities it has with their
// subclass markers as they are (an LWPOLYLINE, which R12 has not); an R12 TEXT whose
// text is "100" is still brought to the newer form.
TEST(DxfLegacy, EntitiesWithSubclassMarkersKeepTheirTags) {
  const std::string newer = test::dxfWithEntities(
      {{0, "LWPOLYLINE"}, {5, "2A"}, {67, "1"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "2"},
       {70, "0"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}},
      "AC1015");
  std::vector<std::string> warnings;
  const std::string out = test::dxfTextOf(test::readDxfText(newer, &warnings));
  EXPECT_EQ(std::vector<std::string>{}, warnings);
  // The owner tag that follows the handle shows that the entity was written with its owner.
  EXPECT_NE(std::string::npos, out.find("LWPOLYLINE\n  5\n2A\n330\n"));
  const std::string old = test::dxfWithEntities(
      {{0, "TEXT"}, {5, "2B"}, {67, "1"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "100"}}, "AC1009");
  const std::string upgraded = test::dxfTextOf(test::readDxfText(old));
  EXPECT_NE(std::string::npos, upgraded.find("TEXT\n  5\n2B\n330\n"));
  EXPECT_NE(std::string::npos, upgraded.find("100\nAcDbText\n"));
}

}  // namespace
}  // namespace cad
