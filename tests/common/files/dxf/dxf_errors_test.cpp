// Bad DXF files: each fault is named with the file, the line and what is wrong; no
// fault crashes the reader.
#include <gtest/gtest.h>

#include "dxf_test_support.h"

namespace cad {
namespace {

using test::dxfOf;
using test::dxfWithEntities;

// Reads the text and returns the message of the DrawingFileError it throws, or an empty string
// when the read succeeds; any other exception leaves the test.
std::string errorOf(const std::string& text) {
  try {
    test::readDxfText(text);
  } catch (const DrawingFileError& e) {
    return e.what();
  }
  return "";
}

TEST(DxfErrors, EachFaultIsNamedWithItsLine) {
  // A complete file with one LINE; most broken cases are cut from it or built the same way with
  // one wrong tag, so that only the named fault differs.
  const std::string good = dxfWithEntities({{0, "LINE"}, {5, "A"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}});
  // The binary case needs its explicit length of 33 bytes, because a string built from the literal
  // alone would stop at its first zero byte. In the cut case, find gives where "21\n1\n" starts
  // and + 3 keeps "21\n", so code 21 is the last line with no value after it. The handle-range
  // case names no line, unlike the others.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02", 33),
       "test.dxf: a binary DXF file that ends inside its tag 2"},
      {"{\"format\": 1}\n", "test.dxf: line 1: expected a group code (a whole number), found \"{\"format\": 1}\""},
      {"0\nLINE\n", "test.dxf: line 1: not a DXF file: it does not start with a SECTION"},
      {good.substr(0, good.find("21\n1\n") + 3),
       "test.dxf: line 25: the file ends after group code 21, without its value"},
      {good.substr(0, good.find("0\nENDSEC\n0\nEOF")),
       "test.dxf: line 11: section ENTITIES is not closed: the file ends without its ENDSEC"},
      {dxfWithEntities({{0, "LINE"}, {5, "A"}, {10, "x1"}}),
       "test.dxf: line 19: group code 10 expects a number, found \"x1\""},
      {dxfWithEntities({{0, "LINE"}, {5, "A"}, {10, "nan"}}),
       "test.dxf: line 19: group code 10 expects a finite number, found \"nan\""},
      // The bounds of the native file: what is read can always be saved again.
      {dxfWithEntities({{0, "LINE"}, {5, "A"}, {10, "0"}, {20, "0"}, {11, "1e300"}, {21, "0"}}),
       "test.dxf: line 15: LINE p2.x is 1e+300, beyond ±1e12"},
      {dxfWithEntities({{0, "CIRCLE"}, {5, "A"}, {10, "0"}, {20, "-2e12"}, {40, "1"}}),
       "test.dxf: line 15: CIRCLE centre.y is -2e+12, beyond ±1e12"},
      {dxfWithEntities({{0, "ARC"}, {5, "A"}, {10, "0"}, {20, "0"}, {40, "1e13"}, {50, "0"}, {51, "90"}}),
       "test.dxf: line 15: ARC radius is 1e+13, beyond ±1e12"},
      {dxfWithEntities({{0, "LWPOLYLINE"}, {5, "A"}, {90, "2"}, {10, "0"}, {20, "0"}, {10, "5"},
                        {20, "1.5e12"}}),
       "test.dxf: line 15: LWPOLYLINE points[1].y is 1.5e+12, beyond ±1e12"},
      {dxfWithEntities({{0, "LINE"}, {5, "A"}, {62, "1.5"}}),
       "test.dxf: line 19: group code 62 expects a whole number, found \"1.5\""},
      {dxfWithEntities({{0, "LINE"}, {5, "G"}}), "test.dxf: line 17: group code 5 expects a handle, found \"G\""},
      {dxfWithEntities({{0, "LINE"}, {5, "A"}, {0, "CIRCLE"}, {5, "A"}}),
       "test.dxf: line 19: handle A is used twice (also at line 15)"},
      {dxfWithEntities({{0, "LINE"}, {5, "80000000"}}),
       "test.dxf: handle 80000000 is above 7FFFFFFE, the largest handle this program keeps"},
      {dxfOf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "LINE"}, {0, "ENDSEC"}}),
       "test.dxf: line 5: the block \"B\" has no ENDBLK"},
      {dxfOf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}, {8, "0"}}),
       "test.dxf: line 7: expected SECTION or EOF, found group code 8 \"0\""},
      {dxfOf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1027"}, {0, "ENDSEC"}, {0, "SECTION"},
              {2, "ENTITIES"}, {0, "TEXT"}, {1, "\x93\x53"}, {0, "ENDSEC"}}),
       "test.dxf: line 18: a text that is not UTF-8, which files of version AC1027 are written in"},
      {dxfOf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_932"},
              {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {1, "ok \x81"}, {0, "ENDSEC"}}),
       "test.dxf: line 22: a text that is not of code page ANSI_932, which the file's $DWGCODEPAGE names"},
      {dxfOf({{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_4242"}, {0, "ENDSEC"},
              {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {1, "\xE9\x89\x84"}, {0, "ENDSEC"}}),
       "test.dxf: line 1: unknown code page \"ANSI_4242\" in $DWGCODEPAGE, and the file has texts that are not "
       "ASCII"},
  };
  // Each broken text is read on its own and must throw exactly the message listed with it.
  for (const auto& [text, message] : cases) EXPECT_EQ(message, errorOf(text)) << text;
  // The uncut file reads with no error, so every message above comes from its one change.
  EXPECT_EQ("", errorOf(good));
}

// A code in a gap of DXF's ranges may be one of a newer version: kept. A code beyond
// them (above 1071, below -5) no reader could take: left out of what is written.
TEST(DxfErrors, UnknownGroupCodesAreWarnedAboutAndKeptOrLeftOut) {
  // Warnings are collected instead of thrown: the read succeeds, and both unknown codes are only
  // reported.
  std::vector<std::string> warnings;
  const Drawing d = test::readDxfText(
      dxfWithEntities({{0, "INSERT"}, {5, "A"}, {2, "B"}, {85, "x"}, {0, "LINE"}, {5, "B"}, {1072, "y"}}),
      &warnings);
  // Code 85 lies in a gap inside DXF's ranges and is kept; 1072 is above 1071 and is dropped, each
  // warned about with its line.
  EXPECT_EQ((std::vector<std::string>{
                "test.dxf: line 21: group code 85 is not one of DXF's; it is kept as it stands",
                "test.dxf: line 27: group code 1072 is not one of DXF's; it is left out"}),
            warnings);
  // Writing the drawing again shows the effect: 85 is in the output with its value x, padded to
  // three columns, and no 1072 tag remains.
  const std::string written = test::dxfTextOf(d);
  EXPECT_NE(std::string::npos, written.find("\n 85\nx\n"));
  EXPECT_EQ(std::string::npos, written.find("1072\n"));
}

}  // namespace
}  // namespace cad
