// Reading and writing the native drawing file: losslessness, the written layout and
// the defaults of a hand-written file.
#include "common/files/native/drawing_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

std::string textOf(const Drawing& drawing) {
  std::ostringstream out;
  writeDrawing(drawing, out);
  return out.str();
}

// Files read here are named "test.json", which is the name errors would carry.
Drawing fromText(const std::string& text) {
  std::istringstream in(text);
  return readDrawing(in, "test.json");
}

// One entity per line, a group's members on the lines after it, indented by depth;
// lists of numbers without blanks; numbers as short as they read back exactly.
TEST(DrawingJson, WritesTheDocumentedLayout) {
  // Handles are given in the order of add and addToGroup calls, members included: the line is 1,
  // the group 2, its text 3, the inner group 4, the mark 5 and the last group 6. In the text,
  // members follow their group, indented two blanks per level.
  Drawing d;
  d.layers[6510] = Layer{"D-MTR-TXT", {0, 0, 0, 1}, 50, 1};
  d.add({0, 3, Pen{{255, 0, 0}, 2, 0}, Line{{0, 0.5}, {10, -2}}});
  const Handle g = d.add({0, 0, Pen{}, Group{{}, {{"本数", std::int16_t{4}}, {"比", 0.1}}}});
  // The quotes and newline in the text are written escaped. 1e-7 is written "1e-07" and
  // 123456789.125 in full. The empty size is written as [2.5,2.5,0,0].
  d.addToGroup(g, {0, 6510, Pen{}, FixedText{"S\"1\"\n", {1e-7, 123456789.125}, 90, 8, {}}});
  const Handle inner = d.addToGroup(g, {0, 0, Pen{}, Group{}});
  d.addToGroup(inner, {0, 0, Pen{}, MarkSymbol{{-1, 2}, 9}});
  d.add({0, 0, Pen{}, Group{}});
  // Pen{} is written as white, width 1, style 0.
  const std::string white = R"("pen": {"color": [255,255,255], "width": 1, "style": 0})";
  EXPECT_EQ(textOf(d),
            R"({"format": "civil-drawing", "version": 1, "hostVersion": "1000", "scale": [1,1],
"layers": [
{"number": 6510, "name": "D-MTR-TXT", "values": [0,0,0,1], "scale": [50,1]}
],
"modal": {)" + white + R"(, "layer": 0, "fixedTextSize": [2.5,2.5,0,0], "scalableTextSize": [250,250,0,0], "dimensionParameters": [0,0,0,0,0], "dimensionText": {"flag1": false, "flag2": false, "code": 0, "height": 2.5}},
"entities": [
{"handle": 1, "kind": "line", "layer": 3, "pen": {"color": [255,0,0], "width": 2, "style": 0}, "p1": [0,0.5], "p2": [10,-2]},
{"handle": 2, "kind": "group", "layer": 0, )" + white + R"(, "attributes": [{"name": "本数", "type": "int16", "value": 4}, {"name": "比", "type": "double", "value": 0.1}], "members": [
  {"handle": 3, "kind": "fixedText", "layer": 6510, )" + white + R"(, "text": "S\"1\"\n", "at": [1e-07,123456789.125], "angle": 90, "origin": 8, "size": [2.5,2.5,0,0]},
  {"handle": 4, "kind": "group", "layer": 0, )" + white + R"(, "attributes": [], "members": [
    {"handle": 5, "kind": "mark", "layer": 0, )" + white + R"(, "at": [-1,2], "code": 9}
  ]}
]},
{"handle": 6, "kind": "group", "layer": 0, )" + white + R"(, "attributes": [], "members": []}
]}
)");
  // An empty drawing still writes every header field with its default: host version "1000", scale
  // [1,1] and the modal block.
  EXPECT_EQ(R"({"format": "civil-drawing", "version": 1, "hostVersion": "1000", "scale": [1,1],
"layers": [],
"modal": {)" + white + R"(, "layer": 0, "fixedTextSize": [2.5,2.5,0,0], "scalableTextSize": [250,250,0,0], "dimensionParameters": [0,0,0,0,0], "dimensionText": {"flag1": false, "flag2": false, "code": 0, "height": 2.5}},
"entities": []}
)",
            textOf(Drawing{}));
}

// Reading and writing again must give the same bytes, so the writer's output is stable under a
// round trip.
TEST(DrawingJson, RoundTripGivesIdenticalText) {
  const std::string first = textOf(test::sampleDrawing());
  EXPECT_EQ(textOf(fromText(first)), first);
}

TEST(DrawingJson, RoundTripKeepsSettingsLayersAndModalState) {
  const Drawing d = fromText(textOf(test::sampleDrawing()));
  EXPECT_EQ(d.hostVersion, "901");
  EXPECT_EQ(d.scaleA, 100);
  EXPECT_EQ(d.scaleB, 3);
  ASSERT_EQ(d.layers.size(), 2u);
  const Layer& dim = d.layers.at(4500);
  EXPECT_EQ(dim.name, "D-STR-DIM");
  EXPECT_EQ(dim.values, (std::array<std::int16_t, 4>{1, 2, 3, -4}));
  EXPECT_EQ(dim.scaleA, 0);
  EXPECT_EQ(d.layers.at(6510).scaleA, 50);
  EXPECT_EQ(d.modal.pen, (Pen{{10, 20, 30}, 2, 1}));
  EXPECT_EQ(d.modal.layer, 6510);
  EXPECT_EQ(d.modal.fixedText, (TextSize{3, 3.5, 2, 0}));
  EXPECT_EQ(d.modal.scalableText, (TextSize{300, 350, 0, 1}));
  EXPECT_EQ(d.modal.dimensionParameters, (std::array<double, 5>{1.5, 0, 2.25, 3, 0.1}));
  EXPECT_TRUE(d.modal.dimensionText.flag1);
  EXPECT_FALSE(d.modal.dimensionText.flag2);
  EXPECT_EQ(d.modal.dimensionText.code, 7);
  EXPECT_EQ(d.modal.dimensionText.height, 3.5);
}

// Values such as 0.1 + 0.2, -1/3 and 1e-300 must compare equal with ==, so numbers are written
// with enough digits to read back exactly. An arc from 350 to 10 keeps its angles in that order.
TEST(DrawingJson, RoundTripKeepsEntitiesHandlesAndExactValues) {
  const Drawing original = test::sampleDrawing();
  const Drawing d = fromText(textOf(original));
  EXPECT_EQ(d.topLevel(), original.topLevel());
  EXPECT_EQ(d.allInOrder(), original.allInOrder());
  for (Handle h : original.allInOrder()) {
    EXPECT_EQ(d.at(h).pen, original.at(h).pen) << h;
    EXPECT_EQ(d.at(h).layer, original.at(h).layer) << h;
    EXPECT_EQ(d.at(h).shape.index(), original.at(h).shape.index()) << h;
  }
  const auto& line = std::get<Line>(d.at(1).shape);
  EXPECT_EQ(line.p1, (Point{0.1 + 0.2, -1.0 / 3}));
  EXPECT_EQ(line.p2, (Point{1e-300, 123456789.125}));
  const auto& arc = std::get<Arc>(d.at(3).shape);
  EXPECT_EQ(arc.startAngle, 350);
  EXPECT_EQ(arc.endAngle, 10);
  const auto& polyline = std::get<Polyline>(d.at(4).shape);
  EXPECT_EQ(polyline.kind, 2);
  EXPECT_EQ(polyline.points.size(), 4u);
  const auto& text = std::get<FixedText>(d.at(5).shape);
  EXPECT_EQ(text.text, "鉄筋 <D13> & \"A\"");
  EXPECT_EQ(text.origin, 8);
  EXPECT_EQ(text.angle, 90);
  const auto& dimension = std::get<LinearDimension>(d.at(7).shape);
  EXPECT_EQ(dimension.through, (Point{15, -28}));
  EXPECT_EQ(dimension.text, "30");
  EXPECT_EQ(std::get<ArcDimension>(d.at(8).shape).radius, 18);
  EXPECT_EQ(std::get<Arrow>(d.at(9).shape).kind, 3);
  EXPECT_EQ(std::get<MarkSymbol>(d.at(10).shape).code, 9);
}

// Attributes keep their type and extreme values: int16 at -32768, int32 at 2147483647, and the
// largest double.
TEST(DrawingJson, RoundTripKeepsGroupsAndTypedAttributes) {
  const Drawing d = fromText(textOf(test::sampleDrawing()));
  const auto& outer = std::get<Group>(d.at(20).shape);
  EXPECT_EQ(outer.members, (std::vector<Handle>{21, 22}));
  EXPECT_EQ(std::get<Group>(d.at(22).shape).members, (std::vector<Handle>{23}));
  EXPECT_EQ(d.parentOf(23), 22);
  const std::vector<Attribute>& a = outer.attributes;
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].name, "種別記号");
  EXPECT_EQ(std::get<std::string>(a[0].value), "S");
  EXPECT_EQ(std::get<std::int16_t>(a[1].value), -32768);
  EXPECT_EQ(std::get<std::int32_t>(a[2].value), 2147483647);
  EXPECT_EQ(std::get<double>(a[3].value), 1.0 / 3);
  EXPECT_EQ(std::get<bool>(a[4].value), true);
  const std::vector<Attribute>& b = std::get<Group>(d.at(22).shape).attributes;
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(std::numeric_limits<double>::max(), std::get<double>(b[0].value));
  EXPECT_EQ(std::get<bool>(b[1].value), false);
}

// Texts of one size share its written text, but a size that differs from the one before
// only in the sign of a zero is written as itself.
TEST(DrawingJson, EachTextSizeIsWrittenAsItIs) {
  Drawing d;
  // The third size differs from the others only in extra1 being -0.0, which == cannot tell from 0.
  // The fourth equals the first but follows the third, so it must be written as its own value
  // rather than as the text before it. signbit checks the zero's sign.
  const TextSize sizes[] = {{2.5, 2.5, 0, 0}, {2.5, 2.5, 0, 0}, {2.5, 2.5, -0.0, 0}, {2.5, 2.5, 0, 0}, {3, 2.5, 0, 0}};
  for (const TextSize& size : sizes) d.add(Entity{0, 0, Pen{}, FixedText{"a", {0, 0}, 0, 0, size}});
  const Drawing read = fromText(textOf(d));
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    const TextSize& got = std::get<FixedText>(read.at(static_cast<Handle>(i + 1)).shape).size;
    EXPECT_EQ(sizes[i], got) << i;
    EXPECT_EQ(std::signbit(sizes[i].extra1), std::signbit(got.extra1)) << i;
  }
}

// A drawing holding a number that a file may not hold (built in code; the host refuses
// such numbers) is not written at all, so every file written reads back.
TEST(DrawingJson, NumbersOutOfBoundsAreNotWritten) {
  // A NaN radius, a coordinate of 2e12 beyond the ±1e12 bound, and an infinite attribute value are
  // each refused when written.
  const Entity entities[] = {
      {0, 0, Pen{}, Circle{{0, 0}, std::nan("")}},
      {0, 0, Pen{}, Line{{0, 0}, {2e12, 0}}},
      {0, 0, Pen{}, Group{{}, {{"x", -std::numeric_limits<double>::infinity()}}}},
  };
  for (const Entity& e : entities) {
    Drawing d;
    d.add(e);
    std::ostringstream out;
    EXPECT_THROW(writeDrawing(d, out), DrawingFileError) << kindName(e.shape);
  }
  Drawing modal;
  // The modal state is checked too, not only entities.
  modal.modal.dimensionText.height = std::nan("");
  std::ostringstream out;
  EXPECT_THROW(writeDrawing(modal, out), DrawingFileError);
}

TEST(DrawingJson, HandWrittenDrawingTakesDefaults) {
  const Drawing d = fromText(R"({
    "format": "civil-drawing", "version": 1,
    "modal": {"pen": {"color": [0, 255, 0]}, "layer": 7, "fixedTextSize": [4, 5]},
    "entities": [
      {"kind": "line", "p1": [0, 0], "p2": [10, 0]},
      {"kind": "fixedText", "handle": 2, "text": "基礎", "at": [1, 2]},
      {"kind": "group",
       "members": [{"kind": "circle", "centre": [0, 0], "radius": 1, "pen": {"width": 3}}],
       "attributes": [{"name": "n", "value": 5}, {"name": "s", "value": "x"},
                      {"name": "d", "value": 2.5}, {"name": "b", "value": false},
                      {"name": "h", "type": "int16", "value": 12}]}
    ]})");
  EXPECT_EQ(d.hostVersion, "1000");
  EXPECT_EQ(d.scaleA, 1);
  EXPECT_EQ(d.scaleB, 1);
  EXPECT_TRUE(d.layers.empty());
  // Named handles are kept; the others take the next free ones in drawing order.
  EXPECT_EQ(d.allInOrder(), (std::vector<Handle>{3, 2, 4, 5}));
  const Pen green{{0, 255, 0}, 1, 0};
  // An entity without a pen takes the modal pen's colour, with width 1 and style 0.
  EXPECT_EQ(d.at(3).pen, green);
  EXPECT_EQ(d.at(3).layer, 7);
  // A pen giving only a width keeps the modal colour.
  EXPECT_EQ(d.at(5).pen, (Pen{{0, 255, 0}, 3, 0}));
  const auto& text = std::get<FixedText>(d.at(2).shape);
  // The modal fixedTextSize [4, 5] fills the first two values; the other two default to 0.
  EXPECT_EQ(text.size, (TextSize{4, 5, 0, 0}));
  EXPECT_EQ(text.origin, 0);
  EXPECT_EQ(text.angle, 0);
  const auto& attributes = std::get<Group>(d.at(4).shape).attributes;
  ASSERT_EQ(attributes.size(), 5u);
  // Without a type, an integer value reads as int32, a decimal as double, and text and booleans as
  // themselves. int16 comes only from an explicit type.
  EXPECT_EQ(std::get<std::int32_t>(attributes[0].value), 5);
  EXPECT_EQ(std::get<std::string>(attributes[1].value), "x");
  EXPECT_EQ(std::get<double>(attributes[2].value), 2.5);
  EXPECT_EQ(std::get<bool>(attributes[3].value), false);
  EXPECT_EQ(std::get<std::int16_t>(attributes[4].value), 12);
}

TEST(DrawingJson, HeaderAloneIsAnEmptyDrawing) {
  const Drawing d = fromText(R"({"format": "civil-drawing", "version": 1})");
  EXPECT_EQ(d.size(), 0u);
  EXPECT_EQ(d.modal.scalableText, (TextSize{250, 250, 0, 0}));
  // Handles start at 1 in an empty drawing.
  EXPECT_EQ(d.nextHandle(), 1);
}

// The hand-written example of docs/drawing-format.md reads as the text says.
TEST(DrawingJson, DocumentedExampleReads) {
  // SUITE_SOURCE_DIR gives the source tree, so the example is read from the document itself and
  // cannot drift from it.
  std::ifstream doc(std::string(SUITE_SOURCE_DIR) + "/docs/drawing-format.md");
  const std::string text{std::istreambuf_iterator<char>(doc), std::istreambuf_iterator<char>()};
  const std::size_t start = text.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // start + 8 skips the 8 characters of "```json\n"; the block runs up to the next fence.
  const std::size_t end = text.find("```", start + 8);
  const Drawing d =
      fromText("\xEF\xBB\xBF" + text.substr(start + 8, end - start - 8));  // with a byte-order mark
  // The order is the file's order, not handle order: group 100 comes after 101 to 104.
  EXPECT_EQ(d.allInOrder(), (std::vector<Handle>{101, 102, 103, 104, 100, 105, 106}));
  EXPECT_EQ(d.scaleA, 100);
  EXPECT_EQ(std::get<FixedText>(d.at(104).shape).text, "擁壁 A-1 一般図");
  EXPECT_EQ(d.at(106).pen, (Pen{{255, 255, 0}, 1, 0}));
  EXPECT_EQ(d.at(106).layer, 6510);
  const auto& attributes = std::get<Group>(d.at(100).shape).attributes;
  ASSERT_EQ(attributes.size(), 4u);
  EXPECT_EQ(std::get<std::int16_t>(attributes[1].value), 425);
  EXPECT_EQ(std::get<std::int32_t>(attributes[2].value), 10000);
}

}  // namespace
}  // namespace cad
