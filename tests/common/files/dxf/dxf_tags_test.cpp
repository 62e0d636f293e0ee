/*
 * Tests the tag layer of DXF files. `TagReader` splits text into group codes and values, each with
 * the line of its code, and converts values to reals, integers and handles with errors that cite
 * file and line. `valueKindOf` maps group codes to value kinds, and `TagWriter` writes tags with
 * right-aligned codes, caret escapes and an optional CP932 encoding. Reading errors come out as
 * `DrawingFileError` and encoding failures as `ConversionError`, each with a message of its own.
 */
#include "common/files/dxf/dxf_tags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/drawing/drawing_file_error.h"
#include "common/files/dxf/dxf_code_page.h"

namespace cad::dxf {
namespace {

// Holds its own copy of the value, because `Tag::value` is only a view into the text read.
struct ReadTag {
  int code;
  std::string value;
  std::size_t line;
  // Defaulted so that whole vectors of tags can be compared with EXPECT_EQ.
  friend bool operator==(const ReadTag&, const ReadTag&) = default;
};

std::vector<ReadTag> tagsOf(std::string_view text) {
  TagReader reader(text, "t.dxf");
  std::vector<ReadTag> out;
  Tag tag;
  while (reader.next(tag)) out.push_back({tag.code, std::string(tag.value), tag.line});
  return out;
}

// Each tag carries the line of its group code (1, 3, 5, 7). Padding is trimmed from codes but kept
// in values, and CR before LF is dropped.
TEST(DxfTags, ReadsCodesValuesAndLinesWhateverTheLineEndsAndPadding) {
  const std::vector<ReadTag> expected{{0, "SECTION", 1}, {2, "HEADER", 3}, {9, "$ACADVER", 5}, {1, " AC1027 ", 7}};
  EXPECT_EQ(expected, tagsOf("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n AC1027 \n"));
  EXPECT_EQ(expected, tagsOf("0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n AC1027 \r\n"));
  // A last value without its line end, or a blank last line, ends the text alike.
  EXPECT_EQ(expected, tagsOf("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n AC1027 "));
  // A trailing line of blanks is taken as the end of the text, not as a group code with no value.
  EXPECT_EQ(expected, tagsOf("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n AC1027 \n  \n"));
}

TEST(DxfTags, RefusesAGroupCodeThatIsNoNumberOrHasNoValue) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"0\nSECTION\nX1\nvalue\n", "t.dxf: line 3: expected a group code (a whole number), found \"X1\""},
      {"0\nSECTION\n10\n", "t.dxf: line 3: the file ends after group code 10, without its value"},
      {"0\nSECTION\n10", "t.dxf: line 3: the file ends after a group code, without its value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      tagsOf(text);
      ADD_FAILURE() << "read without a fault: " << text;
    } catch (const DrawingFileError& e) {
      EXPECT_EQ(message, e.what());
    }
  }
}

TEST(DxfTags, ValuesAsNumbersAndHandles) {
  TagReader reader("", "t.dxf");
  auto tag = [](int code, std::string_view value) { return Tag{code, value, 7}; };
  // Blanks around the value and a leading plus sign are accepted.
  EXPECT_EQ(12.5, reader.real(tag(10, " +12.5 ")));
  EXPECT_EQ(-3e-4, reader.real(tag(40, "-3e-4")));
  EXPECT_EQ(42, reader.integer(tag(70, "  42")));
  EXPECT_EQ(-7, reader.integer(tag(62, "-7")));
  // Handles are hex in either case, and an empty value gives 0.
  EXPECT_EQ(0x2AFu, reader.handle(tag(5, "2af")));
  EXPECT_EQ(0u, reader.handle(tag(330, "")));
  // `anyReal` accepts non-finite values for code 1040, while `real` rejects them, as the "nan"
  // case below shows.
  EXPECT_TRUE(std::isinf(reader.anyReal(tag(1040, "inf"))));
  const std::vector<std::pair<std::function<void()>, std::string>> faults{
      {[&] { reader.real(tag(10, "1,5")); }, "t.dxf: line 7: group code 10 expects a number, found \"1,5\""},
      {[&] { reader.real(tag(10, "nan")); }, "t.dxf: line 7: group code 10 expects a finite number, found \"nan\""},
      {[&] { reader.integer(tag(70, "4.0")); }, "t.dxf: line 7: group code 70 expects a whole number, found \"4.0\""},
      {[&] { reader.handle(tag(5, "2G")); }, "t.dxf: line 7: group code 5 expects a handle, found \"2G\""},
      {[&] { reader.handle(tag(5, "11112222333344445")); },
       "t.dxf: line 7: group code 5 expects a handle, found \"11112222333344445\""},
  };
  for (const auto& [read, message] : faults) {
    try {
      read();
      ADD_FAILURE() << "no fault for: " << message;
    } catch (const DrawingFileError& e) {
      EXPECT_EQ(message, e.what());
    }
  }
}

TEST(DxfTags, KindsOfGroupCodesAfterTheReference) {
  const std::vector<std::pair<int, ValueKind>> cases{
      {0, ValueKind::kText},      {5, ValueKind::kHandle},    {8, ValueKind::kText},     {10, ValueKind::kReal},
      {62, ValueKind::kInteger},  {90, ValueKind::kInteger},  {102, ValueKind::kText},   {105, ValueKind::kHandle},
      {210, ValueKind::kReal},    {310, ValueKind::kBinary},  {330, ValueKind::kHandle}, {370, ValueKind::kInteger},
      {420, ValueKind::kInteger}, {999, ValueKind::kText},    {1000, ValueKind::kText},  {1004, ValueKind::kBinary},
      {1005, ValueKind::kHandle}, {1040, ValueKind::kReal},   {1071, ValueKind::kInteger}, {80, ValueKind::kUnknown},
      {99999, ValueKind::kUnknown},
  };
  // Codes with no kind, such as 80 and 99999, give kUnknown rather than a fault.
  for (const auto& [code, kind] : cases) EXPECT_EQ(kind, valueKindOf(code)) << "group code " << code;
}

TEST(DxfTags, WritesCodesRightAlignedAndNumbersThatReadBack) {
  std::ostringstream out;
  TagWriter w(out);
  w.raw(0, "LINE");
  w.handle(5, 0x2AF);
  w.real(10, 100);
  w.real(20, -0.1);
  w.real(40, 1e-20);
  w.integer(370, -3);
  w.text(1000, "a^b\nc");
  w.text(1, "擁壁");
  // Codes are right-aligned to three places ("  0", " 10", "370"), while 1000 is written as it
  // stands. A whole real keeps ".0" and 1e-20 keeps its exponent. In text, "^" becomes "^ " and a
  // line break becomes "^J".
  EXPECT_EQ("  0\nLINE\n  5\n2AF\n 10\n100.0\n 20\n-0.1\n 40\n1e-20\n370\n-3\n1000\na^ b^Jc\n  1\n擁壁\n", out.str());
  EXPECT_EQ("a^b\nc", decodeCarets("a^ b^Jc"));
  // A lone caret at the end has nothing to decode and stays as it is.
  EXPECT_EQ("^", decodeCarets("^"));
}

TEST(DxfTags, Cp932TextsAndTheCharacterTheyCannotHold) {
  std::ostringstream out;
  // The second argument makes text be written in CP932.
  TagWriter w(out, true);
  w.text(1, "擁壁");
  w.text(5, "擁");  // a handle is no text: written as it stands
  // Code 5 is a handle, so its value is written in UTF-8 without conversion.
  EXPECT_EQ("  1\n\x97\x69\x95\xC7\n  5\n擁\n", out.str());
  try {
    // The euro sign has no place in CP932, so the write throws and the message names both the text
    // and the character.
    w.text(1, "a€b");
    FAIL() << "the euro sign was written in CP932";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string("the text \"a€b\" has \"€\", which code page CP932 cannot hold"), e.what());
  }
}

}  // namespace
}  // namespace cad::dxf
