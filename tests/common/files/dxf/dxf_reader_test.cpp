// Reading DXF drawings of other programs: each entity kind as the model holds it,
// layers and their numbers, colours, groups, and the texts of every encoding.
#include "common/files/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include "common/files/dxf/dxf_code_page.h"
#include "dxf_test_support.h"

namespace cad {
namespace {

using test::dxfWithEntities;
using test::readDxfText;

// The model entities in drawing order.
std::vector<Entity> entitiesOf(const Drawing& d) {
  std::vector<Entity> out;
  // Each entity is copied out by value, in the order `allInOrder` gives its handles.
  for (Handle h : d.allInOrder()) out.push_back(d.at(h));
  return out;
}

TEST(DxfReader, LinesCirclesArcsAndPoints) {
  const Drawing d = readDxfText(dxfWithEntities({
      {0, "LINE"}, {5, "1A"}, {8, "0"}, {10, "1"}, {20, "2"}, {11, "3.5"}, {21, "-4"},
      {0, "CIRCLE"}, {5, "1B"}, {10, "5"}, {20, "6"}, {40, "2.5"},
      {0, "ARC"}, {5, "1C"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "350"}, {51, "10"},
      {0, "ARC"}, {5, "1D"}, {10, "4"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {230, "-1"},
      {0, "POINT"}, {5, "1E"}, {10, "7"}, {20, "8"},
  }));
  const auto e = entitiesOf(d);
  ASSERT_EQ(5u, e.size());
  // The handle is group 5 read as hex: "1A" gives 0x1A.
  EXPECT_EQ(0x1A, e[0].handle);
  EXPECT_EQ((Line{{1, 2}, {3.5, -4}}), std::get<Line>(e[0].shape));
  EXPECT_EQ((Circle{{5, 6}, 2.5}), std::get<Circle>(e[1].shape));
  // Angles crossing zero (350 to 10) are kept as they are given, not reordered.
  EXPECT_EQ((Arc{{0, 0}, 10, 350, 10}), std::get<Arc>(e[2].shape));
  // Seen from below: mirrored in x, and its angles with it.
  EXPECT_EQ((Arc{{-4, 0}, 1, 90, 180}), std::get<Arc>(e[3].shape));
  EXPECT_EQ((MarkSymbol{{7, 8}, 0}), std::get<MarkSymbol>(e[4].shape));
}

// Vertices (0,0), (2,0) with bulge 1, (2,2) and (0,2), closed by 70 = 1. The entity is split
// wherever a bulge is: a polyline up to the bulged vertex, an arc, then the rest, including the
// closing segment back to (0,0).
TEST(DxfReader, PolylineBulgesBecomeArcs) {
  // A 2 x 1 rectangle's outline with its right side a half circle (bulge 1).
  const Drawing d = readDxfText(dxfWithEntities({
      {0, "LWPOLYLINE"}, {5, "20"}, {90, "4"}, {70, "1"},
      {10, "0"}, {20, "0"}, {10, "2"}, {20, "0"}, {42, "1"}, {10, "2"}, {20, "2"}, {10, "0"}, {20, "2"},
  }));
  const auto e = entitiesOf(d);
  ASSERT_EQ(3u, e.size());
  EXPECT_EQ(0x20, e[0].handle);
  EXPECT_EQ((Polyline{{{0, 0}, {2, 0}}, 0}), std::get<Polyline>(e[0].shape));
  // Bulge 1 from (2,0) to (2,2): the centre is the chord's midpoint (2,1), the radius is half the
  // chord (1), and the arc runs counterclockwise from 270 to 90 through x = 3.
  const Arc arc = std::get<Arc>(e[1].shape);
  EXPECT_NEAR(2, arc.centre.x, 1e-12);
  EXPECT_NEAR(1, arc.centre.y, 1e-12);
  EXPECT_NEAR(1, arc.radius, 1e-12);
  EXPECT_NEAR(270, arc.startAngle, 1e-12);
  EXPECT_NEAR(90, arc.endAngle, 1e-12);
  EXPECT_EQ((Polyline{{{2, 2}, {0, 2}, {0, 0}}, 0}), std::get<Polyline>(e[2].shape));
}

// For vertical alignments 1 to 3 the expected origin is 3 × (vertical − 1) + horizontal, so {2, 3}
// gives 8. Vertical 0 with horizontal 0 gives 0, and horizontal 4 (middle) gives 4, the same as
// {1, 2}.
TEST(DxfReader, TextsTakeTheirOriginFromTheirAlignment) {
  struct Case {
    int horizontal, vertical, origin;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {0, 2, 3}, {1, 2, 4}, {2, 2, 5},
               {0, 3, 6}, {1, 3, 7}, {2, 3, 8}, {4, 0, 4}};
  for (const Case& c : cases) {
    const Drawing d = readDxfText(dxfWithEntities({
        {0, "TEXT"}, {5, "30"}, {10, "1"}, {20, "1"}, {40, "250"}, {1, "鉄筋 D13"}, {41, "0.8"},
        {72, std::to_string(c.horizontal)}, {11, "5"}, {21, "6"}, {73, std::to_string(c.vertical)},
    }));
    // The expected width of 200 is the width factor 0.8 times the height of 250.
    const FixedText t = std::get<FixedText>(d.at(0x30).shape);
    EXPECT_EQ(c.origin, t.origin) << c.horizontal << "," << c.vertical;
    // Only a left-on-baseline text (72 = 0, 73 = 0) is placed at its first point (10/20). Every
    // other alignment, even {0, 1} with origin 0, is placed at the alignment point (11/21).
    EXPECT_EQ(c.origin == 0 && c.vertical == 0 ? (Point{1, 1}) : (Point{5, 6}), t.at);
    EXPECT_EQ("鉄筋 D13", t.text);
    // No scale of the suite's own: 1:1, so paper millimetres are drawing units.
    EXPECT_EQ((TextSize{200, 250, 0, 0}), t.size);
  }
}

// The 3 group comes before the 1 group in the text. \P becomes a line break, the {\C1;...} colour
// group keeps only its letters, \U+2460 becomes ①, and the stacked \S1^2; becomes 1/2.
TEST(DxfReader, MtextComesInAsPlainText) {
  const Drawing d = readDxfText(dxfWithEntities({
      {0, "MTEXT"}, {5, "40"}, {10, "0"}, {20, "0"}, {40, "2.5"}, {71, "5"},
      {3, "鉄筋\\P{\\C1;D13}"}, {1, " \\U+2460 \\S1^2; 12本"},
  }));
  const FixedText t = std::get<FixedText>(d.at(0x40).shape);
  EXPECT_EQ("鉄筋\nD13 ① 1/2 12本", t.text);
  // Attachment 71 = 5 gives origin 4, the same origin as a TEXT with 72 = 1, 73 = 2.
  EXPECT_EQ(4, t.origin);
}

TEST(DxfReader, DimensionsShowTheirMeasuredText) {
  // The first has type 0 in 70 (32 is only a flag) and so is linear. "<>" is replaced by the
  // distance from (0,-20) to (30.04,-20), which is shown as 30. The second, with type 4, is
  // radial.
  const Drawing d = readDxfText(dxfWithEntities({
      {0, "DIMENSION"}, {5, "50"}, {2, "*D1"}, {10, "30"}, {20, "-28"}, {70, "32"}, {1, "L=<>"},
      {13, "0"}, {23, "-20"}, {14, "30.04"}, {24, "-20"}, {50, "0"},
      {0, "DIMENSION"}, {5, "51"}, {10, "0"}, {20, "0"}, {70, "4"}, {15, "1"}, {25, "1"},
  }));
  EXPECT_EQ((LinearDimension{{0, -20}, {30.04, -20}, {30, -28}, 0, "L=30"}),
            std::get<LinearDimension>(d.at(0x50).shape));
  EXPECT_FALSE(d.contains(0x51));  // a radial dimension is carried, not modelled
}

// The layer named "0" gets 0 and 壁 gets 1, while the standard names get their fixed slots
// (D-STR-DIM 4500, D-MTR 6000, D-MTR-FRAM 6010, D-MTR-TXT 6510), whatever their order in the
// table.
TEST(DxfReader, LayersGetNumbersAndTheStandardSlotsByName) {
  const test::Tags layers = {
      {0, "TABLE"}, {2, "LAYER"}, {5, "2"},
      {0, "LAYER"}, {5, "10"}, {2, "0"}, {62, "7"},
      {0, "LAYER"}, {5, "11"}, {2, "壁"}, {62, "1"},
      {0, "LAYER"}, {5, "12"}, {2, "D-MTR-TXT"}, {62, "-2"},
      {0, "LAYER"}, {5, "13"}, {2, "D-STR-DIM"}, {420, "1193046"},
      {0, "LAYER"}, {5, "14"}, {2, "D-MTR"},
      {0, "LAYER"}, {5, "15"}, {2, "D-MTR-FRAM"},
      {0, "ENDTAB"},
  };
  const Drawing d = readDxfText(dxfWithEntities({{0, "LINE"}, {5, "20"}, {8, "D-MTR-TXT"},
                                                 {0, "LINE"}, {5, "21"}, {8, "D-STR-DIM"},
                                                 {0, "LINE"}, {5, "22"}, {8, "壁"}, {62, "256"}},
                                                "AC1027", layers));
  std::map<int, std::string> names;
  for (const auto& [number, layer] : d.layers) names[number] = layer.name;
  EXPECT_EQ((std::map<int, std::string>{{0, "0"}, {1, "壁"}, {4500, "D-STR-DIM"}, {6000, "D-MTR"},
                                        {6010, "D-MTR-FRAM"}, {6510, "D-MTR-TXT"}}),
            names);
  EXPECT_EQ(6510, d.at(0x20).layer);
  // Colour -2 means layer colour 2, with the minus sign marking the layer as off, and colour 2 is
  // yellow.
  EXPECT_EQ((Color{255, 255, 0}), d.at(0x20).pen.color);   // by layer: colour 2, off
  // Code 420 1193046 is 0x123456, so it gives red 0x12, green 0x34 and blue 0x56.
  EXPECT_EQ((Color{0x12, 0x34, 0x56}), d.at(0x21).pen.color);
  // Colour 256 is by layer, so the line takes red, colour 1 of layer 壁.
  EXPECT_EQ((Color{255, 0, 0}), d.at(0x22).pen.color);
}

TEST(DxfReader, TextsOfEveryEncoding) {
  // The same text as bytes in code page 932, for the cases that read it as such.
  const std::string cp932 = dxf::fromUtf8("面積 ㎡ ①", dxf::kCp932);
  struct Case {
    std::string version, codePage, text;
  } cases[] = {
      {"AC1027", "ANSI_1252", "面積 ㎡ ①"},   // UTF-8 whatever the code page says
      {"AC1015", "ANSI_932", cp932},
      {"AC1009", "", cp932},                  // no code page, not UTF-8: CP932
      {"AC1009", "", "面積 ㎡ ①"},           // no code page, UTF-8
      {"AC1015", "ANSI_1252", "\\U+9762\\U+7A4D \\U+33A1 \\U+2460"},
  };
  for (const Case& c : cases) {
    // A minimal file of a header giving the version and the optional code page, then one TEXT.
    // Every case must read back as the same UTF-8 text.
    test::Tags tags{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.version}};
    if (!c.codePage.empty()) tags.insert(tags.end(), {{9, "$DWGCODEPAGE"}, {3, c.codePage}});
    tags.insert(tags.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {5, "9"},
                             {10, "0"}, {20, "0"}, {40, "1"}, {1, c.text}, {0, "ENDSEC"}, {0, "EOF"}});
    const Drawing d = readDxfText(test::dxfOf(tags));
    EXPECT_EQ("面積 ㎡ ①", std::get<FixedText>(d.at(9).shape).text) << c.version << " " << c.codePage;
  }
}

// Only the member with no entity and the attribute of an unknown type are dropped; the rest of the
// group stays.
TEST(DxfReader, GroupsWithMissingMembersAndBadAttributesAreWarnedAbout) {
  // A group of the suite's whose member list names a handle that no entity has, and
  // whose second attribute has a type the suite does not know.
  const std::string text = test::dxfOf({
      {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1027"}, {0, "ENDSEC"},
      {0, "SECTION"}, {2, "ENTITIES"},
      {0, "LINE"}, {5, "A1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
      {0, "ENDSEC"},
      {0, "SECTION"}, {2, "OBJECTS"},
      {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {3, "ACAD_GROUP"}, {350, "D"},
      {0, "DICTIONARY"}, {5, "D"}, {330, "C"}, {3, "BAR"}, {350, "B0"},
      {0, "GROUP"}, {5, "B0"}, {330, "D"}, {100, "AcDbGroup"}, {300, ""}, {70, "0"}, {71, "1"},
      {340, "A1"}, {340, "FF"},
      {1001, "CIVIL_DRAWING"}, {1000, "group"}, {1071, "16777215"}, {1070, "1"}, {1070, "0"},
      {1071, "0"}, {1070, "0"},
      {1002, "{"}, {1000, "int16"}, {1071, "6"}, {1000, "本数"}, {1070, "12"}, {1002, "}"},
      {1002, "{"}, {1000, "int8"}, {1071, "1"}, {1000, "X"}, {1070, "1"}, {1002, "}"},
      {0, "ENDSEC"}, {0, "EOF"},
  });
  std::vector<std::string> warnings;
  const Drawing d = readDxfText(text, &warnings);
  const Group g = std::get<Group>(d.at(0xB0).shape);
  // FF is dropped from the members, so only the LINE A1 is left.
  EXPECT_EQ(std::vector<Handle>{0xA1}, g.members);
  ASSERT_EQ(1u, g.attributes.size());
  // The "int16" attribute is read into a 16-bit value, while "int8" has no known type, so the
  // group keeps one attribute.
  EXPECT_EQ((Attribute{"本数", std::int16_t{12}}), g.attributes[0]);
  ASSERT_EQ(2u, warnings.size());
  // The attribute warning comes before the member warning. Each cites the line of its own tags in
  // the text that `dxfOf` builds.
  EXPECT_EQ("test.dxf: line 97: attribute 2 \"X\" of a group is left out: unknown attribute type \"int8\"",
            warnings[0]);
  EXPECT_EQ("test.dxf: line 53: group B0 names handle FF, which no entity of the drawing has; it is left out of "
            "the group",
            warnings[1]);
}

// Two of the suite's groups whose GROUP objects lack a handle (as a damaged file may):
// each takes a new handle above the file's and keeps its member; written again, the
// file names each group by its new handle.
TEST(DxfReader, GroupsWithoutAHandleTakeNewOnes) {
  const auto group = [](const char* member) {
    // The GROUP has no code 5, so it has no handle of its own.
    return test::Tags{{0, "GROUP"}, {330, "D"}, {100, "AcDbGroup"}, {300, ""}, {70, "0"}, {71, "1"},
                      {340, member}, {1001, "CIVIL_DRAWING"}, {1000, "group"}, {1071, "16777215"},
                      {1070, "1"}, {1070, "0"}, {1071, "0"}, {1070, "0"}};
  };
  test::Tags tags{
      {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1027"}, {0, "ENDSEC"},
      {0, "SECTION"}, {2, "ENTITIES"},
      {0, "LINE"}, {5, "A1"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
      {0, "LINE"}, {5, "A2"}, {10, "0"}, {20, "1"}, {11, "1"}, {21, "1"},
      {0, "ENDSEC"},
      {0, "SECTION"}, {2, "OBJECTS"},
      {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {3, "ACAD_GROUP"}, {350, "D"},
      {0, "DICTIONARY"}, {5, "D"}, {330, "C"},
  };
  for (const char* member : {"A1", "A2"}) {
    const test::Tags g = group(member);
    tags.insert(tags.end(), g.begin(), g.end());
  }
  tags.push_back({0, "ENDSEC"});
  tags.push_back({0, "EOF"});
  const Drawing d = readDxfText(test::dxfOf(tags));
  ASSERT_EQ(2u, d.topLevel().size());
  std::vector<Handle> members;
  for (Handle h : d.topLevel()) {
    // The highest handle in the file is A2 (the dictionaries are C and D), so each new handle is
    // above it.
    EXPECT_GT(h, 0xA2);
    const auto& g = std::get<Group>(d.at(h).shape);
    members.insert(members.end(), g.members.begin(), g.members.end());
  }
  EXPECT_EQ((std::vector<Handle>{0xA1, 0xA2}), members);
  // The equal JSON after writing and reading again shows that the new handles were written and
  // read back unchanged.
  EXPECT_EQ(test::jsonOf(d), test::jsonOf(readDxfText(test::dxfTextOf(d))));
}

TEST(DxfReader, SettingsBeyondTheBoundsOfTheNativeFileAreWarnedAboutAndLeftOut) {
  // The suite's settings as written with a text height of 5e12: the drawing is read
  // with the usual settings, so that it can be saved as the native file again.
  Drawing written;
  // A height of 5e12 is beyond the ±1e12 bound that the reader checks, as the warning below
  // quotes.
  written.modal.scalableText = TextSize{300, 5e12, 0, 0};
  written.add(Entity{0, 0, {}, Line{{0, 0}, {1, 0}}});
  std::vector<std::string> warnings;
  const Drawing d = readDxfText(test::dxfTextOf(written), &warnings);
  // The whole settings block falls back to the defaults, not only the one value that is out of
  // bounds.
  EXPECT_EQ(ModalState{}.scalableText.height, d.modal.scalableText.height);
  ASSERT_EQ(1u, warnings.size());
  EXPECT_NE(std::string::npos,
            warnings[0].find("the suite's settings of the drawing are not usable (scalableTextSize.height is "
                             "5e+12, beyond ±1e12)"))
      << warnings[0];
  // The drawing read must still serialise, which it could not with the settings out of bounds.
  EXPECT_NO_THROW(test::jsonOf(d));
}

}  // namespace
}  // namespace cad
