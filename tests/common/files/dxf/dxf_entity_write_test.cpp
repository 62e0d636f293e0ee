/*
 * Checks how one entity becomes DXF tags. Each test hands an Entity, an EntityFrame (handle,
 * owner, layer, scale and any tags carried from a read record) and a Drawing to writeEntity
 * through a TagWriter, then compares the text in the code-value form that lines() gives. The
 * round-trip test feeds each written record to readEntity with a ReadContext set to match the
 * frame, so the writer and reader are checked against each other. The other tests cover the tags
 * carried over from a read record, the lineweight each pen gets and which shapes are drawn through
 * a block of their own.
 */
#include "common/files/dxf/dxf_entity_write.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/files/dxf/dxf_entity_read.h"

namespace cad::dxf {
namespace {

// Writes one entity on its own into a string; the default Drawing serves the tests that need no
// drawing settings.
std::string written(const Entity& entity, const EntityFrame& frame, const Drawing& drawing = Drawing{}) {
  std::ostringstream out;
  TagWriter w(out);
  writeEntity(w, entity, drawing, frame);
  return out.str();
}

// The tags as "code value" lines, for a readable expectation.
std::string lines(const std::string& text) {
  // Reads the text two lines at a time, code then value; stoi drops the padding of a code, so "
  // 0" becomes "0", and a last code without its value is left out.
  std::istringstream in(text);
  std::string code, value, out;
  while (std::getline(in, code) && std::getline(in, value)) out += std::to_string(std::stoi(code)) + " " + value + "\n";
  return out;
}

// The owner and layer set here show up as the tags 330 1F and 8 鉄筋 in every expectation that uses
// this frame.
EntityFrame frameOf(std::uint64_t handle) {
  EntityFrame frame;
  frame.handle = handle;
  frame.owner = 0x1F;
  frame.layer = "鉄筋";
  return frame;
}

TEST(DxfEntityWrite, ALineInItsTagsWithTheSuitesValues) {
  // The pen's red is written both as the colour number 62 1 and as the true colour 420 16711680
  // (255 × 65536), and its width 2 gives 370 50. Both pen numbers, 2 and 1, are repeated in the
  // 1070 tags after the suite's 1001 name. The layer written is the frame's name; the entity's own
  // second field, 3, does not appear.
  const Entity line{0x2A, 3, Pen{Color{255, 0, 0}, 2, 1}, Line{{0, 0}, {1000, -2.5}}};
  EXPECT_EQ(
      "0 LINE\n5 2A\n330 1F\n100 AcDbEntity\n8 鉄筋\n62 1\n420 16711680\n370 50\n100 AcDbLine\n"
      "10 0.0\n20 0.0\n30 0.0\n11 1000.0\n21 -2.5\n31 0.0\n"
      "1001 CIVIL_DRAWING\n1000 line\n1070 2\n1070 1\n",
      lines(written(line, frameOf(0x2A))));
}

TEST(DxfEntityWrite, WhatTheFileHadOnTheEntityIsWrittenAgain) {
  const std::string record =
      "0\nLINE\n5\n2A\n102\n{ACAD_XDICTIONARY\n360\n3F\n102\n}\n102\n{ACAD_REACTORS\n330\n40\n102\n}\n"
      "330\n1F\n100\nAcDbEntity\n8\n0\n62\n5\n6\nDASHED\n370\n50\n100\nAcDbLine\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "1001\nOTHER_APP\n1000\nkept\n";
  // carriedParts sorts the record's tags into the extension dictionary group, the colour, the
  // linetype and lineweight, the reactors and other applications' extended data; none of the
  // groups checked holds the geometry, handle, owner or layer.
  const CarriedParts parts = carriedParts(record, 1);
  EXPECT_EQ((std::vector<CarriedTag>{{102, "{ACAD_XDICTIONARY"}, {360, "3F"}, {102, "}"}}), parts.dictionary);
  EXPECT_EQ((std::vector<CarriedTag>{{62, "5"}}), parts.color);
  EXPECT_EQ((std::vector<CarriedTag>{{6, "DASHED"}, {370, "50"}}), parts.properties);
  EXPECT_EQ((std::vector<CarriedTag>{{330, "40"}}), parts.reactors);
  EXPECT_EQ((std::vector<CarriedTag>{{1001, "OTHER_APP"}, {1000, "kept"}}), parts.otherData);

  EntityFrame frame = frameOf(0x2A);
  frame.carried = &parts;
  // keepColor makes the file's 62 5 stand in place of the pen's blue, and the carried 6 and 370
  // tags are written as they were, so 370 50 replaces the 18 that a width-1 pen gets.
  frame.keepColor = true;
  // The reactors come from the frame, and their 102 group goes before the carried dictionary
  // group; other applications' data follows the suite's own values.
  frame.reactors = {0x40};
  const Entity moved{0x2A, 0, Pen{Color{0, 0, 255}, 1, 0}, Line{{5, 5}, {6, 6}}};
  EXPECT_EQ(
      "0 LINE\n5 2A\n102 {ACAD_REACTORS\n330 40\n102 }\n102 {ACAD_XDICTIONARY\n360 3F\n102 }\n330 1F\n"
      "100 AcDbEntity\n8 鉄筋\n62 5\n6 DASHED\n370 50\n100 AcDbLine\n"
      "10 5.0\n20 5.0\n30 0.0\n11 6.0\n21 6.0\n31 0.0\n"
      "1001 CIVIL_DRAWING\n1000 line\n1070 1\n1070 0\n1001 OTHER_APP\n1000 kept\n",
      lines(written(moved, frame)));
}

// Each kind written and read back is the same entity: what the tags cannot hold travels
// in the suite's values.
TEST(DxfEntityWrite, EveryKindReadsBackAsWritten) {
  Drawing drawing;
  // The drawing's scaleA and the frame's scale match the reader's context.scale, so the writer and
  // the reader work with the same scale of 20.
  drawing.scaleA = 20;
  const Pen pen{Color{0, 128, 255}, 3, 2};
  const std::vector<Shape> shapes{
      Line{{1, 2}, {3, 4}},
      Circle{{10, 10}, 2.5},
      Arc{{0, 0}, 100, 350, 10},
      Polyline{{{0, 0}, {100, 0}, {100, 50}}, 0},
      Polyline{{{0, 0}, {100, 20}, {200, 0}, {300, -20}}, 2},
      Polyline{{{7, 8}}, 0},
      FixedText{"Ｄ13 @200", {500, 250}, 30, 4, TextSize{2.5, 3.5, 0, 0}},
      ScalableText{"擁壁", {-5, 5}, 0, 8, TextSize{50, 100, 1, 2}},
      Arrow{{0, 0}, {300, 400}, 3},
  };
  Handle handle = 0x30;
  for (const Shape& shape : shapes) {
    const Entity entity{handle++, 0, pen, shape};
    EntityFrame frame = frameOf(static_cast<std::uint64_t>(entity.handle));
    frame.layer = "0";
    frame.scale = 20;
    const std::string text = written(entity, frame, drawing);
    ReadContext context;
    context.layerNumbers["0"] = 0;
    context.scale = 20;
    std::vector<std::string> warnings;
    // readEntity returns a vector of entities; each record written here must read back as exactly
    // one, with no warning.
    std::vector<Entity> read = readEntity(text, 1, context, "t.dxf", [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_EQ(1u, read.size()) << text;
    // The handle is copied over, so the comparison does not depend on the handle the reader gives.
    read[0].handle = entity.handle;
    EXPECT_EQ(entity, read[0]) << lines(text);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

// Lineweights on paper: thin for width code 1, dimensions and arrows whatever their pen;
// thick for the bars' code 2, heavier above.
TEST(DxfEntityWrite, LineweightsFollowThePensOnPaper) {
  // Width 1 gives 18, 2 gives 50, 3 gives 70 and 7 gives 100; dimensions and arrows get 18 even
  // with a width of 2 or 3.
  const std::pair<Entity, int> cases[] = {
      {{1, 0, Pen{{}, 1, 0}, Line{}}, 18},
      {{1, 0, Pen{{}, 2, 0}, Line{}}, 50},
      {{1, 0, Pen{{}, 3, 0}, Arc{}}, 70},
      {{1, 0, Pen{{}, 7, 0}, Line{}}, 100},
      {{1, 0, Pen{{}, 2, 0}, LinearDimension{}}, 18},
      {{1, 0, Pen{{}, 3, 0}, ArcDimension{}}, 18},
      {{1, 0, Pen{{}, 2, 0}, Arrow{}}, 18},
  };
  for (const auto& [entity, weight] : cases) EXPECT_EQ(weight, lineweightOf(entity)) << kindName(entity.shape);
}

TEST(DxfEntityWrite, DimensionsAndMarksAreShownByABlockOfTheirOwn) {
  const std::vector<std::pair<Shape, const char*>> cases{
      {LinearDimension{{0, 0}, {1000, 0}, {0, 300}, 0, "1000"}, "*D"},
      {ArcDimension{{0, 0}, {100, 0}, {0, 100}, 120, "157"}, "*U"},  // an INSERT of its block
      {MarkSymbol{{50, 60}, 8}, "*U"},
  };
  // A linear dimension's block is named from *D, an arc dimension's and a mark's from *U; a plain
  // line needs no block, and a mark's block is based at its own point (50, 60).
  for (const auto& [shape, prefix] : cases) {
    EXPECT_TRUE(needsBlock(shape));
    EXPECT_STREQ(prefix, blockPrefix(shape));
  }
  EXPECT_FALSE(needsBlock(Line{}));
  EXPECT_EQ((Point{50, 60}), blockBase(MarkSymbol{{50, 60}, 8}));
}

}  // namespace
}  // namespace cad::dxf
