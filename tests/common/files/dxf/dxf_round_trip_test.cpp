// DXF written and read back: the same drawing; a DXF drawing written again unchanged
// is the same text; what a program changes is what changes.
#include <gtest/gtest.h>

#include "common/files/dxf/dxf_code_page.h"
#include "dxf_test_support.h"
#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

using test::dxfTextOf;
using test::jsonOf;
using test::readDxfText;

TEST(DxfRoundTrip, NativeToDxfToNativeIsTheSameDrawing) {
  const Drawing sample = test::sampleDrawing();
  for (auto version : {DxfWriteOptions::Version::kR2013, DxfWriteOptions::Version::kR2000}) {
    std::vector<std::string> warnings;
    const Drawing back = readDxfText(dxfTextOf(sample, {version}), &warnings);
    EXPECT_EQ(jsonOf(sample), jsonOf(back));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

TEST(DxfRoundTrip, R2000IsWrittenInCp932) {
  Drawing d;
  d.add({0, 0, Pen{}, FixedText{"面積 ㎡ ①", {0, 0}, 0, 0, {}}});
  const std::string text = dxfTextOf(d, {DxfWriteOptions::Version::kR2000});
  EXPECT_NE(std::string::npos, text.find("AC1015"));
  EXPECT_NE(std::string::npos, text.find("ANSI_932"));
  EXPECT_NE(std::string::npos, text.find(dxf::fromUtf8("面積 ㎡ ①", dxf::kCp932)));
  EXPECT_EQ(std::string::npos, text.find("面積"));
  EXPECT_EQ("面積 ㎡ ①", std::get<FixedText>(readDxfText(text).at(1).shape).text);
}

TEST(DxfRoundTrip, TextsCp932CannotHoldFailTheR2000WriteNamingThem) {
  Drawing d;
  d.add({7, 0, Pen{}, FixedText{"𠮷野家", {0, 0}, 0, 0, {}}});
  try {
    dxfTextOf(d, {DxfWriteOptions::Version::kR2000});
    FAIL() << "no error";
  } catch (const DrawingFileError& e) {
    EXPECT_STREQ("the fixedText with handle 7: the text \"𠮷野家\" has \"𠮷\", which code page CP932 cannot hold",
                 e.what());
  }
  EXPECT_NO_THROW(dxfTextOf(d));  // R2013 is UTF-8 and holds everything
}

TEST(DxfRoundTrip, ADxfDrawingWrittenAgainIsTheSameText) {
  const std::string first = dxfTextOf(test::sampleDrawing());
  EXPECT_EQ(first, dxfTextOf(readDxfText(first)));
}

TEST(DxfRoundTrip, WhatTheProgramChangedIsWrittenAnewAndTheRestAsItWas) {
  const std::string first = dxfTextOf(test::sampleDrawing());
  Drawing d = readDxfText(first);
  std::get<Line>(d.at(1).shape).p2 = {7, 8};
  d.remove(9);
  d.add({0, 0, Pen{}, Circle{{1, 2}, 3}});
  const Drawing back = readDxfText(dxfTextOf(d));
  EXPECT_EQ(jsonOf(d), jsonOf(back));
}

// A file of megabytes of entities, some of a kind the model does not hold: the reader
// lets go of the text of its entities as it reads them and keeps what it needs to write
// them back, so the file written again unchanged is the same text.
TEST(DxfRoundTrip, ALargeFileWrittenAgainIsTheSameText) {
  Drawing d;
  for (int i = 0; i < 30000; ++i) {
    d.add({0, i % 3, Pen{}, Line{{i * 1.5, 0}, {i * 1.5, 10}}});
    if (i % 1000 == 0) d.add({0, 0, Pen{}, FixedText{"文字 " + std::to_string(i), {i * 1.0, 5}, 0, 0, {}}});
  }
  std::string first = dxfTextOf(d);
  int faces = 0;
  for (std::size_t at = first.find("\nLINE\n"); at != std::string::npos; at = first.find("\nLINE\n", at + 1)) {
    if (++faces % 997 != 0) continue;  // every 997th line becomes a 3DFACE, carried as it stands
    first.replace(at, 6, "\n3DFACE\n");
    const std::size_t subclass = first.find("AcDbLine", at);
    first.replace(subclass, 8, "AcDbFace");
  }
  ASSERT_GT(first.size(), std::size_t{4} << 20);
  std::vector<std::string> warnings;
  const Drawing read = readDxfText(first, &warnings);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(30030u - 30u, read.size());
  EXPECT_EQ(first, dxfTextOf(read));
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

// A file of a newer version with no tables or objects (as small writers make them) gets
// the block records and dictionaries of a full file, its INSERT carried in the newer form.
TEST(DxfRoundTrip, AFileWithoutTablesIsCompletedWhenWritten) {
  const std::string text = test::dxfWithEntities(
      {{0, "LINE"}, {5, "2A"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
       {0, "INSERT"}, {5, "2B"}, {8, "0"}, {2, "B"}, {10, "5"}, {20, "5"}},
      "AC1015");
  const std::string out = test::dxfTextOf(test::readDxfText(text));
  EXPECT_NE(std::string::npos, out.find("BLOCK_RECORD\n  5\n"));
  EXPECT_NE(std::string::npos, out.find("ACAD_GROUP"));
  EXPECT_NE(std::string::npos, out.find("INSERT\n  5\n2B\n330\n"));
  EXPECT_NE(std::string::npos, out.find("AcDbBlockReference\n  2\nB\n 10\n5\n"));
  const Drawing back = test::readDxfText(out);
  EXPECT_EQ((Line{{0, 0}, {1, 0}}), std::get<Line>(back.at(0x2A).shape));
}

}  // namespace
}  // namespace cad

namespace cad {
namespace {

// $DIMSCALE is the drawing's scale, so that other programs size arrowheads and values
// for it; a file's own that gave no scale (0.5) stays while the scale is the one read.
TEST(DxfRoundTrip, TheDimensionScaleIsTheDrawingsScale) {
  Drawing d = test::sampleDrawing();
  d.scaleA = 20;
  d.scaleB = 1;
  EXPECT_NE(std::string::npos, test::dxfTextOf(d).find("$DIMSCALE\n 40\n20.0\n"));
  const std::string half = test::dxfOf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"},
                                        {9, "$DIMSCALE"}, {40, "0.5"}, {0, "ENDSEC"}, {0, "EOF"}});
  Drawing read = test::readDxfText(half);
  EXPECT_NE(std::string::npos, test::dxfTextOf(read).find("$DIMSCALE\n 40\n0.5\n"));
  read.scaleA = 50;
  EXPECT_NE(std::string::npos, test::dxfTextOf(read).find("$DIMSCALE\n 40\n50.0\n"));
}

}  // namespace
}  // namespace cad
