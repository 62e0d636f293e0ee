/*
 * Checks the suite's extended data in DXF, the values after its 1001 application name that hold
 * what plain tags cannot. written() turns a writer's tags into code-value lines for exact
 * expectations, while Written keeps the written text, a TagReader over it and the tags read from
 * it. The tests build an ExtendedData from those tags and that reader before calling the matching
 * read function. Groups, an entity's own values and the drawing's settings are each written and
 * read back, along with a long name cut into pieces, an unknown attribute type, values that do not
 * fit their entity and a zero divisor.
 */
#include "common/files/dxf/dxf_extended_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace cad::dxf {
namespace {

// The tags a writer gives, as "code value" lines.
std::string written(const std::function<void(TagWriter&)>& write) {
  std::ostringstream out;
  TagWriter w(out);
  write(w);
  std::istringstream in(out.str());
  std::string code, value, lines;
  while (std::getline(in, code) && std::getline(in, value)) {
    // stoi drops the padding of a code, so each tag reads as "code value".
    lines += std::to_string(std::stoi(code)) + " " + value + "\n";
  }
  return lines;
}

// Reads back the values a writer gave, after its 1001 tag.
struct Written {
  // The written text stays in the object alongside the reader made over it and the tags taken from
  // it.
  std::string text;
  std::vector<Tag> tags;
  TagReader reader;
  // The reader is given an empty text first, since a member must be built before the body runs,
  // and is then replaced by a reader over the written text.
  explicit Written(const std::function<void(TagWriter&)>& write) : reader("", "t.dxf") {
    std::ostringstream out;
    TagWriter w(out);
    write(w);
    text = out.str();
    reader = TagReader(text, "t.dxf");
    Tag tag;
    while (reader.next(tag)) {
      // The 1001 application name is left out, so the tags begin with the suite's first 1000
      // value.
      if (tag.code != 1001) tags.push_back(tag);
    }
  }
};

TEST(DxfExtendedData, AGroupsValuesInTheirTagsAndBack) {
  GroupData group;
  group.pen = Pen{Color{255, 0, 0}, 3, 1};
  group.layer = 4500;
  group.members = {0x2A, 0x2B};
  group.attributes = {{"A", 60.0}, {"本数", std::int16_t{12}}, {"L", std::string("4.5")}, {"済", true}};
  const auto write = [&](TagWriter& w) { writeGroupData(w, group); };
  // The group's colour goes in a 1071 as 16711680 (255 × 65536), its pen numbers in 1070 tags and
  // its layer 4500 in a 1071. Its members are 1005 handles inside 1002 braces, and each attribute
  // has braces of its own holding its type name, a 1071 number, its name and its value.
  EXPECT_EQ(
      "1001 CIVIL_DRAWING\n1000 group\n1071 16711680\n1070 3\n1070 1\n1071 4500\n1070 1\n"
      "1002 {\n1005 2A\n1005 2B\n1002 }\n"
      "1002 {\n1000 double\n1071 1\n1000 A\n1040 60.0\n1002 }\n"
      "1002 {\n1000 int16\n1071 6\n1000 本数\n1070 12\n1002 }\n"
      "1002 {\n1000 text\n1071 1\n1000 L\n1071 3\n1000 4.5\n1002 }\n"
      "1002 {\n1000 boolean\n1071 3\n1000 済\n1070 1\n1002 }\n",
      written(write));
  Written back(write);
  ExtendedData data(back.tags, back.reader);
  // Any warning fails the test, since a group written here must read back with none.
  const GroupData read = readGroupData(data, [](const std::string& w) { ADD_FAILURE() << w; });
  EXPECT_EQ(group.pen, read.pen);
  EXPECT_EQ(group.layer, read.layer);
  EXPECT_EQ(group.members, read.members);
  EXPECT_EQ(group.attributes, read.attributes);
}

TEST(DxfExtendedData, ALongTextGoesInPiecesCutBetweenCharacters) {
  GroupData group;
  // 鉄 is three bytes in UTF-8 and takes bytes 240 to 242 of the name, so a piece cut inside it
  // would split a character; the writer ends the first piece after the 239 x's instead.
  const std::string name(239, 'x');
  group.attributes = {{name + "鉄筋", std::string("v")}};  // the piece ends inside 鉄
  Written back([&](TagWriter& w) { writeGroupData(w, group); });
  std::vector<std::string> pieces;
  for (const Tag& tag : back.tags) {
    if (tag.code == 1000) pieces.emplace_back(tag.value);
  }
  ASSERT_EQ(5u, pieces.size());  // group, text, two pieces of the name, the value
  EXPECT_EQ(name, pieces[2]);
  EXPECT_EQ("鉄筋", pieces[3]);
  ExtendedData data(back.tags, back.reader);
  // A null warning callback is accepted where none is expected, and the two pieces join back into
  // the one name.
  EXPECT_EQ(group.attributes, readGroupData(data, nullptr).attributes);
}

TEST(DxfExtendedData, AnAttributeOfAnUnknownTypeIsLeftOutWithAWarning) {
  const std::string text =
      "1000\ngroup\n1071\n0\n1070\n1\n1070\n0\n1071\n0\n1070\n0\n"
      "1002\n{\n1000\ncomplex\n1071\n1\n1000\nZ\n1040\n1.0\n1040\n2.0\n1002\n}\n"
      "1002\n{\n1000\nint32\n1071\n1\n1000\nN\n1071\n7\n1002\n}\n";
  TagReader reader(text, "t.dxf", 40);
  std::vector<Tag> tags;
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  ExtendedData data(tags, reader);
  std::vector<std::string> warnings;
  const GroupData read = readGroupData(data, [&](const std::string& w) { warnings.push_back(w); });
  // The complex attribute is skipped together with its two 1040 values, and the int32 attribute
  // after it is still read.
  EXPECT_EQ((std::vector<Attribute>{{"N", std::int32_t{7}}}), read.attributes);
  EXPECT_EQ((std::vector<std::string>{
                "line 52: attribute 1 \"Z\" of a group is left out: unknown attribute type \"complex\""}),
            warnings);
}

TEST(DxfExtendedData, AnEntitysOwnValuesAndWhereTheyDoNotFit) {
  Entity mark{7, 0, Pen{Color{}, 2, 0}, MarkSymbol{{10, 20}, 8}};
  const auto write = [&](TagWriter& w) { writeOwnData(w, mark); };
  EXPECT_EQ("1001 CIVIL_DRAWING\n1000 mark\n1070 2\n1070 0\n1010 10.0\n1020 20.0\n1030 0.0\n1070 8\n",
            written(write));
  Written back(write);
  struct Case {
    std::string_view type;
    std::vector<Shape> shapes;
    bool fits;
  };
  // readOwnData gets the DXF type and the shapes drawn for it. An INSERT with none and a POINT
  // both take the mark from its values, so the POINT's size 0 becomes 8 and the pen's width 2 is
  // filled in. A LINE refuses them.
  const std::vector<Case> cases{
      {"INSERT", {}, true},
      {"POINT", {MarkSymbol{{10, 20}, 0}}, true},
      {"LINE", {Line{{0, 0}, {1, 1}}}, false},
  };
  for (const Case& c : cases) {
    ExtendedData data(back.tags, back.reader);
    Pen pen;
    std::vector<std::string> warnings;
    const auto shapes = readOwnData(data, c.type, c.shapes, pen, 1, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(c.fits, shapes.has_value()) << c.type;
    if (c.fits) {
      EXPECT_EQ(std::vector<Shape>{mark.shape}, *shapes);
      EXPECT_EQ(2, pen.width);
    } else {
      // No shapes are returned then, and the warning says the entity is read as drawn.
      EXPECT_EQ((std::vector<std::string>{"the suite's values of this LINE are not usable (the suite's values of a "
                                          "mark do not fit a LINE entity); it is read as drawn"}),
                warnings);
    }
  }
}

TEST(DxfExtendedData, TheDrawingsSettingsRoundTripAndAZeroDivisorIsRefused) {
  Drawing drawing;
  drawing.hostVersion = "901";
  drawing.scaleA = 50;
  drawing.scaleB = 1;
  drawing.modal.layer = 6510;
  drawing.modal.fixedText = TextSize{3, 3.5, 0, 1};
  Written back([&](TagWriter& w) { writeDrawingData(w, drawing); });
  ExtendedData data(back.tags, back.reader);
  Drawing read;
  readDrawingData(data, read);
  EXPECT_EQ("901", read.hostVersion);
  EXPECT_EQ(50, read.scaleA);
  EXPECT_EQ(6510, read.modal.layer);
  EXPECT_EQ(drawing.modal.fixedText, read.modal.fixedText);

  // A zero scaleB is written without complaint; only the read refuses it, with ExtendedDataError.
  drawing.scaleB = 0;
  Written zero([&](TagWriter& w) { writeDrawingData(w, drawing); });
  ExtendedData bad(zero.tags, zero.reader);
  EXPECT_THROW(readDrawingData(bad, read), ExtendedDataError);
}

}  // namespace
}  // namespace cad::dxf
