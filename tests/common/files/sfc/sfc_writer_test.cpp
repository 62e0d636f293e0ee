// The writer's checklist: what every SFC file the suite writes holds, checked on the
// file by an independent reading of its text; and the drawing written and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <set>

#include "common/files/sfc/sfc_features.h"
#include "common/geometry/clothoid_series.h"
#include "sfc_test_support.h"
#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

using test::readSfcText;
using test::sfcTextOf;
using test::writtenFeatures;

// The sample drawing (every kind, nested groups, two scales) with a clothoid group and
// an egg-shaped piece added.
Drawing richDrawing() {
  // Read back, the round-trip tests find the clothoid group added here at top-level index 10 and
  // the egg-shaped piece at 11.
  Drawing d = test::sampleDrawing();
  // A clothoid group carries its parameters as the attributes A, R and L; its single member is the
  // polyline of points clothoidPoints places.
  const Handle c = d.add({30, 0, Pen{}, Group{{}, {{"A", 50.0}, {"R", 100.0}, {"L", 25.0}}}});
  std::vector<double> lengths;
  // Lengths 0 through 25, 26 stations; the clothoid feature is expected to carry them as start 0
  // and end 25000.
  for (int s = 0; s <= 25; ++s) lengths.push_back(s);
  d.addToGroup(c, {31, 0, Pen{}, Polyline{clothoidPoints(50, lengths, {100, 100}, 30, 1000), 2}});
  const Handle egg = d.add({32, 0, Pen{}, Group{{}, {{"A", -50.0}, {"R1", 250.0}, {"R2", 100.0}, {"L", 15.0}}}});
  // The egg-shaped piece starts at length 10, not 0: 16 stations from 10 to 25, expected in the
  // file as start 10000 and end 25000.
  lengths.assign({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25});
  // The negative A of -50 is expected in the clothoid feature as A 50000 with direction 1, and the
  // tangent angle 200 as given.
  d.addToGroup(egg, {33, 0, Pen{}, Polyline{clothoidPoints(-50, lengths, {-100, 100}, 200, 1000), 2}});
  return d;
}

const std::map<std::string, std::string> kMarkers = {
    {"clothoid_feature", "SXF3.1"}, {"curve_dim_feature", "SXF3.1"}, {"drawing_attribute_feature", "SXF3"}};

// A file the reading carries much of: a group's sub-figure before a composite curve
// that a hatch names by its assembly code (2), a title block on the sheet.
std::string carriedFile() {
  // The suite's table features come first, since every table must precede every entity and
  // assembly.
  std::vector<std::string> features = test::sfcTables();
  // Each assembly follows its members: a line closes sub-figure G, the square polyline the
  // composite curve, which the hatch names as 2 because it is the second assembly; the hatch, the
  // placement of G and a line make up the sub-figure named 平面図; the title-block line, the
  // attribute feature and that sub-figure's placement at 100,50 with factor 0.01 sit on the sheet,
  // which ends the file.
  const std::vector<std::string> more = {
      R"(line_feature('1','2','1','3','0.000000','0.000000','10.000000','0.000000'))",
      R"(sfig_org_feature(\'G\','3'))",
      R"(polyline_feature('1','1','1','3','5','(0.000000,10.000000,10.000000,0.000000,0.000000)','(0.000000,0.000000,10.000000,10.000000,0.000000)'))",
      R"(composite_curve_org_feature('1','1','3','0'))",
      R"(fill_area_style_colour_feature('1','2','2','0','()'))",
      R"(sfig_locate_feature('1',\'G\','0.000000','0.000000','0.00000000000000','1.00000000000000','1.00000000000000'))",
      R"(line_feature('1','2','1','3','5.000000','5.000000','50.000000','5.000000'))",
      R"(sfig_org_feature(\'平面図\','1'))",
      R"(line_feature('1','1','1','4','10.000000','10.000000','831.000000','10.000000'))",
      R"(drawing_attribute_feature(\'事業\',\'工事\',\'\',\'平面図\',\'1\',\'平面図\',\'1:100\','2024','3','7',\'\',\'\'))",
      R"(sfig_locate_feature('1',\'平面図\','100.000000','50.000000','0.00000000000000','0.01000000000000','0.01000000000000'))",
      R"(drawing_sheet_feature(\'一般図\','1','1','841','594'))",
  };
  features.insert(features.end(), more.begin(), more.end());
  return test::sfcFile(features);
}

TEST(SfcWriterChecklist, Cp932BytesAndCrlfLineEnds) {
  const std::string text = sfcTextOf(richDrawing());
  // The writer encodes text as CP932, so the CP932 bytes of the word must be present and its UTF-8
  // bytes absent.
  EXPECT_NE(std::string::npos, text.find(test::cp932("鉄筋")));
  EXPECT_EQ(std::string::npos, text.find("鉄筋"));
  // Starts at the first line feed and checks the byte before each; at > 0 keeps a feed at byte 0
  // from reading before the text.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line feed without a carriage return at byte " << at;
  }
}

TEST(SfcWriterChecklist, TheHeaderWithItsStringsEscapedAndFreeOfCommasAndBrackets) {
  SfcWriteOptions options;
  options.fileName = "図面 (1),a.sfc";
  const std::string text = sfcTextOf(richDrawing(), options);
  // The header must open the text, so find has to return 0, not merely some position.
  EXPECT_EQ(0u, text.find("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n"
                          "        '2;1');\r\nFILE_NAME('\\X2\\56F39762\\X0\\ _1__a.sfc',\r\n        '2024-3-7T9:5:0',\r\n"));
  EXPECT_NE(std::string::npos, text.find("FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"));
  // The header's strings run from FILE_NAME( up to DATA;, where the data section starts.
  const std::size_t header = text.find("DATA;");
  const std::string strings = text.substr(text.find("FILE_NAME("), header - text.find("FILE_NAME("));
  // Between the quotes of FILE_NAME: nothing the reference reader splits at.
  for (const std::string& s : {std::string("'\\X2\\56F39762\\X0\\ _1__a.sfc'")}) {
    EXPECT_NE(std::string::npos, strings.find(s));
  }
}

// Codes are rebuilt from the table features in the order written, then every entity's codes must
// fall among them; a freshly written drawing and a carried file written again are both checked.
TEST(SfcWriterChecklist, EveryCodeUsedIsDefinedByATableFeature) {
  for (const std::string& text : {sfcTextOf(richDrawing()), sfcTextOf(readSfcText(carriedFile()))}) {
    std::size_t layers = 0, userColours = 0, fonts = 0, userWidths = 0;
    std::set<long> colours, types, widths;
    const std::vector<std::string> pre = {"black", "red", "green", "blue", "yellow", "magenta", "cyan", "white"};
    const std::vector<double> standard = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
    for (const auto& f : writtenFeatures(text)) {
      if (f.name == "layer_feature") ++layers;
      if (f.name == "text_font_feature") ++fonts;
      // User colours are numbered from 17 in order of appearance: the first gets 16 + 1.
      if (f.name == "user_defined_colour_feature") colours.insert(16 + static_cast<long>(++userColours));
      if (f.name == "pre_defined_colour_feature") {
        // A predefined colour's code is its place in this list plus one: black 1, red 2, white 8.
        colours.insert(std::find(pre.begin(), pre.end(), f.params[0]) - pre.begin() + 1);
      }
      // Only continuous (1) and dashed (2) are mapped; any other predefined line type is recorded
      // as 0.
      if (f.name == "pre_defined_font_feature") types.insert(f.params[0] == "continuous" ? 1 : f.params[0] == "dashed" ? 2 : 0);
      if (f.name == "width_feature") {
        const double w = std::stod(f.params[0]);
        const auto s = std::find_if(standard.begin(), standard.end(), [&](double v) { return std::fabs(v - w) < 1e-6; });
        // A standard width gets its place in the list plus one, 0.13 giving 1 and 2.0 giving 9;
        // user widths count on from 11 in order of appearance.
        widths.insert(s != standard.end() ? s - standard.begin() + 1 : static_cast<long>(10 + ++userWidths));
      }
    }
    for (const auto& f : writtenFeatures(text)) {
      SCOPED_TRACE(f.instance);
      const auto kind = sfc::featureKindOf(f.name);
      ASSERT_TRUE(kind);
      // For a feature with line attributes the first four parameters are the layer, colour, line
      // type and width codes; the composite curve assembly is exempt here.
      if (sfc::hasLineAttributes(*kind) && f.name != "composite_curve_org_feature") {
        // Layer codes start at 1, so a code is defined when it does not exceed the number of layer
        // features.
        EXPECT_LE(std::stol(f.params[0]), static_cast<long>(layers));
        EXPECT_EQ(1u, colours.count(std::stol(f.params[1])));
        EXPECT_EQ(1u, types.count(std::stol(f.params[2])));
        EXPECT_EQ(1u, widths.count(std::stol(f.params[3])));
      }
      // A text's third code is its font, bounded by the count of font features just as layers are.
      if (f.name == "text_string_feature") {
        EXPECT_LE(std::stol(f.params[0]), static_cast<long>(layers));
        EXPECT_EQ(1u, colours.count(std::stol(f.params[1])));
        EXPECT_LE(std::stol(f.params[2]), static_cast<long>(fonts));
      }
    }
  }
}

// Ids must run 10, 20, 30 with no gap, each block's start and end markers must name the level from
// kMarkers, and the instance must end at its closing parenthesis.
TEST(SfcWriterChecklist, OneFeatureABlockOneLineEachNumberedByTensWithTheirMarkers) {
  const std::string text = sfcTextOf(readSfcText(carriedFile()));
  const std::string rich = sfcTextOf(richDrawing());
  for (const std::string& file : {text, rich}) {
    const auto features = writtenFeatures(file);
    long id = 0;
    for (const auto& f : features) {
      SCOPED_TRACE(f.instance);
      EXPECT_EQ(id += 10, f.id);
      const auto marker = kMarkers.find(f.name);
      const std::string want = marker == kMarkers.end() ? "SXF" : marker->second;
      EXPECT_EQ("/*" + want, f.start);
      EXPECT_EQ(want + "*/", f.end);
      EXPECT_EQ(')', f.instance.back());  // no ';' after it
    }
    // The lines between the blocks are blank; none is left over.
    EXPECT_EQ(14 + 4 * features.size() + 2, static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')));
  }
  // Each file holds blocks of a marked kind, the clothoids in the rich drawing and the drawing
  // attribute in the carried file, and the marker line is followed directly by the instance line
  // starting with '#'.
  EXPECT_NE(std::string::npos, rich.find("/*SXF3.1\r\n#"));
  EXPECT_NE(std::string::npos, text.find("/*SXF3\r\n#"));
}

TEST(SfcWriterChecklist, NumbersAsIntegersSixDecimalsOrFifteenDigitsStringsWithinTheirBytes) {
  // Reals need exactly six decimals; a list is such reals, comma-separated in parentheses, and may
  // be empty, as in "()".
  const std::regex integer(R"(-?\d+)"), real(R"(-?\d+\.\d{6})"), list(R"(\((-?\d+\.\d{6}(,-?\d+\.\d{6})*)?\))");
  // An angle needs a point, no exponent and 15 digits in all, as in 0.00000000000000 or
  // 1.00000000000000.
  const auto fifteen = [](const std::string& v) {
    std::size_t digits = 0;
    for (char c : v) digits += c >= '0' && c <= '9';
    return v.find('.') != std::string::npos && v.find_first_of("eE") == std::string::npos && digits == 15;
  };
  for (const std::string& file : {sfcTextOf(richDrawing()), sfcTextOf(readSfcText(carriedFile()))}) {
    for (const auto& f : writtenFeatures(file)) {
      SCOPED_TRACE(f.instance);
      const auto kind = sfc::featureKindOf(f.name);
      ASSERT_TRUE(kind);
      const auto params = sfc::paramsOf(*kind);
      // Hatching features skip the whole check, parameter count included.
      if (*kind == sfc::FeatureKind::kFillAreaStyleHatching) continue;
      ASSERT_EQ(params.size(), f.params.size());
      for (std::size_t k = 0; k < params.size(); ++k) {
        const std::string& v = f.params[k];
        switch (params[k].type) {
          case sfc::ParamType::kInt: EXPECT_TRUE(std::regex_match(v, integer)) << v; break;
          case sfc::ParamType::kReal: EXPECT_TRUE(std::regex_match(v, real)) << v; break;
          case sfc::ParamType::kAngle: EXPECT_TRUE(fifteen(v)) << v; break;
          case sfc::ParamType::kRealList: EXPECT_TRUE(std::regex_match(v, list)) << v; break;
          case sfc::ParamType::kString:
            // A string parameter must have been written quoted, fit 256 bytes once in CP932, and
            // contain neither \' nor a line break.
            EXPECT_TRUE(f.strings[k]);
            EXPECT_LE(test::cp932(v).size(), 256u);
            EXPECT_EQ(std::string::npos, v.find("\\'"));
            EXPECT_EQ(std::string::npos, v.find_first_of("\r\n"));
            break;
          default: break;
        }
      }
    }
  }
}

// Order rules traced over the features: every table before any entity or assembly; each assembly
// after at least one entity written since the previous assembly; a sub-figure placed only once
// sfig_org_feature has defined its name; every composite curve before the first sub-figure; the
// sheet as the last assembly, written once, with nothing after it.
TEST(SfcWriterChecklist, AssembliesAfterTheirMembersCompositeCurvesFirstSubFiguresInnerFirstTheSheetLast) {
  for (const std::string& file : {sfcTextOf(richDrawing()), sfcTextOf(readSfcText(carriedFile()))}) {
    const auto features = writtenFeatures(file);
    std::set<std::string> defined;
    std::vector<std::string> assemblies;
    bool entitySinceAssembly = false, sawSubFigure = false;
    for (const auto& f : features) {
      SCOPED_TRACE(f.instance);
      const auto kind = *sfc::featureKindOf(f.name);
      const auto category = sfc::categoryOf(kind);
      if (category == sfc::Category::kTable) {
        EXPECT_TRUE(assemblies.empty() && !entitySinceAssembly) << "a table after the first assembly's members";
        continue;
      }
      if (category == sfc::Category::kEntity) {
        entitySinceAssembly = true;
        if (f.name == "sfig_locate_feature") {
          // A placement's second parameter is the sub-figure's name; sfig_org_feature defines it
          // as its first.
          EXPECT_EQ(1u, defined.count(f.params[1])) << "placed before defined";
        }
        continue;
      }
      EXPECT_TRUE(entitySinceAssembly) << "an assembly without members";
      entitySinceAssembly = false;
      assemblies.push_back(f.name);
      if (f.name == "sfig_org_feature") {
        defined.insert(f.params[0]);
        sawSubFigure = true;
      }
      if (f.name == "composite_curve_org_feature") {
        EXPECT_FALSE(sawSubFigure);
      }
    }
    ASSERT_FALSE(assemblies.empty());
    EXPECT_EQ("drawing_sheet_feature", assemblies.back());
    EXPECT_EQ(1, std::count(assemblies.begin(), assemblies.end(), "drawing_sheet_feature"));
    EXPECT_FALSE(entitySinceAssembly) << "entities after the sheet";
  }
}

TEST(SfcWriterChecklist, HatchBoundariesAreTheAssemblyCodesOfTheCompositeCurvesAsWritten) {
  // Read as the second assembly, the composite curve is written first: code 1.
  const std::string text = sfcTextOf(readSfcText(carriedFile()));
  // found keeps a file without any hatch from passing the check vacuously.
  bool found = false;
  for (const auto& f : writtenFeatures(text)) {
    if (f.name != "fill_area_style_colour_feature") continue;
    found = true;
    EXPECT_EQ("1", f.params[2]);
  }
  EXPECT_TRUE(found);
  // The first assembly written must be the composite curve, which is why the hatch's boundary code
  // becomes 1.
  EXPECT_EQ("composite_curve_org_feature", [&] {
    for (const auto& f : writtenFeatures(text)) {
      if (sfc::categoryOf(*sfc::featureKindOf(f.name)) == sfc::Category::kAssembly) return f.name;
    }
    return std::string();
  }());
}

TEST(SfcWriter, TheSheetIsTheSmallestASizeThatHoldsTheDrawingAtItsScaleOrTheOneAsked) {
  // Returns the sheet feature's parameters 1 to 4: the size code (0 to 4 for A0 to A4, 9 for
  // FREE), a field that is 1 in every case here, then width and height in mm.
  const auto sheetOf = [](const Drawing& d, std::optional<SfcSheet> sheet = std::nullopt) {
    SfcWriteOptions options;
    options.sheet = sheet;
    for (const auto& f : writtenFeatures(sfcTextOf(d, options))) {
      if (f.name == "drawing_sheet_feature") return f.params[1] + "," + f.params[2] + "," + f.params[3] + "," + f.params[4];
    }
    return std::string();
  };
  Drawing d;
  d.scaleA = 100;
  d.add({0, 0, Pen{}, Line{{0, 0}, {30000, 20000}}});  // 300 x 200 mm on paper, 10 mm free around: A3
  EXPECT_EQ("3,1,420,297", sheetOf(d));
  d.scaleA = 50;  // 600 x 400 mm: more than A2 holds
  // At 1:50 the line needs 620 x 420 mm with its margin, wider than A2's 594, so A1's 841 x 594.
  EXPECT_EQ("1,1,841,594", sheetOf(d));
  d.scaleA = 1;  // 25 m on paper: larger than A0, which it gets
  EXPECT_EQ("0,1,1189,841", sheetOf(d));
  // A sheet that is asked for overrides the fit, even when the drawing does not fit it.
  EXPECT_EQ("9,1,1000,700", sheetOf(d, sfcSheetOf("FREE:1000x700")));
  EXPECT_EQ("4,1,297,210", sheetOf(d, sfcSheetOf("A4")));
  // sfcSheetOf gives no sheet for A5, for a zero width and for B4.
  EXPECT_EQ(std::nullopt, sfcSheetOf("A5"));
  EXPECT_EQ(std::nullopt, sfcSheetOf("FREE:0x700"));
  EXPECT_EQ(std::nullopt, sfcSheetOf("B4"));
}

TEST(SfcWriter, OneSubDrawingPerScaleCentredOnTheSheet) {
  Drawing d;
  d.scaleA = 100;
  d.layers[1] = Layer{"断面", {}, 20, 1};
  d.add({0, 0, Pen{}, Line{{0, 0}, {20000, 10000}}});
  d.add({0, 1, Pen{}, Line{{0, 0}, {1000, 0}}});
  std::vector<std::string> locates;
  // Centring: together the parts span 220 x 100 mm, so on A4 (297 x 210) they start (297 - 220) /
  // 2 = 38.5 mm from the left and (210 - 100) / 2 = 55 mm from the bottom; the 1:20 part's left
  // end is that 38.5, and the 1:100 part's origin lies 20 mm further right, at 58.5.
  for (const auto& f : writtenFeatures(sfcTextOf(d))) {
    // Keeps the sub-figure's name, the placement's x and y on the sheet and its factor: 1/100 =
    // 0.01, 1/20 = 0.05.
    if (f.name == "sfig_locate_feature") locates.push_back(f.params[1] + " " + f.params[2] + " " + f.params[3] + " " + f.params[5]);
  }
  // On paper the 1:100 part is 200 x 100 mm; the 1:20 part, 50 mm long, has its centre
  // where its centre lies at 1:100: 95 mm left of and 50 mm below the other's. Both
  // together (220 x 100 mm) fit A4, centred on it.
  EXPECT_EQ((std::vector<std::string>{"1:100 58.500000 55.000000 0.01000000000000",
                                      "1:20 38.500000 55.000000 0.05000000000000"}),
            locates);
}

TEST(SfcRoundTrip, TheDrawingWrittenAndReadBackHoldsTheSameEntities) {
  const Drawing sample = richDrawing();
  std::vector<std::string> warnings;
  const Drawing back = readSfcText(sfcTextOf(sample), &warnings);
  EXPECT_TRUE(warnings.empty());
  // scaleA 100 with scaleB 3 is the 1:33.3 of the first sub-drawing.
  EXPECT_EQ(100, back.scaleA);
  EXPECT_EQ(3, back.scaleB);
  EXPECT_EQ(50, back.layers.at(6510).scaleA);
  EXPECT_EQ("D-STR-DIM", back.layers.at(4500).name);
  // In the first sub-drawing (1:33.3) the entities in order, then the fixed text of the
  // 1:50 layer in the second.
  const std::vector<Handle>& top = back.topLevel();
  ASSERT_EQ(13u, top.size());
  const auto at = [&](std::size_t i) -> const Entity& { return back.at(top[i]); };
  const auto& line = std::get<Line>(at(0).shape);
  // The coordinates 0.3 and -1/3 survive to within 1e-6 through the six written decimals, and
  // 123456789.125 comes back exactly.
  EXPECT_NEAR(0.3, line.p1.x, 1e-6);
  EXPECT_NEAR(-1.0 / 3, line.p1.y, 1e-6);
  EXPECT_EQ((Point{0, 123456789.125}), line.p2);
  EXPECT_EQ((Circle{{5, 5}, 2.5}), std::get<Circle>(at(1).shape));
  EXPECT_EQ((Pen{{255, 255, 0}, 2, 0}), at(1).pen);  // a user colour: SFC's yellow is 255,252,0
  EXPECT_EQ(4500, at(1).layer);
  EXPECT_EQ((Arc{{0, 0}, 10, 350, 10}), std::get<Arc>(at(2).shape));
  EXPECT_EQ((Polyline{{{0, 0}, {10, 5}, {20, 0}, {30, 5}}, 2}), std::get<Polyline>(at(3).shape));
  const auto& scalable = std::get<FixedText>(at(4).shape);  // a fixed text at the drawing's scale
  EXPECT_EQ("ABC", scalable.text);
  // The expected height is 300 × 3 / 100 = 9, scaleB over scaleA times 300.
  EXPECT_NEAR(300 * 3.0 / 100, scalable.size.height, 1e-6);
  EXPECT_NEAR(330, scalable.angle, 1e-9);
  EXPECT_EQ(4, scalable.origin);
  const auto& linear = std::get<LinearDimension>(at(5).shape);
  EXPECT_EQ((Point{0, -20}), linear.p1);
  EXPECT_EQ((Point{30, -20}), linear.p2);
  EXPECT_EQ(-28, linear.through.y);
  EXPECT_EQ(0, linear.angle);
  EXPECT_EQ("30", linear.text);
  const auto& arc = std::get<ArcDimension>(at(6).shape);
  EXPECT_EQ((Point{10, 0}), arc.a);
  EXPECT_EQ((Point{0, 10}), arc.b);
  EXPECT_EQ(18, arc.radius);
  EXPECT_EQ((Arrow{{60, 20}, {80, 30}, 3}), std::get<Arrow>(at(7).shape));
  EXPECT_EQ((Color{0, 255, 0}), at(7).pen.color);
  EXPECT_EQ((MarkSymbol{{70, -10}, 9}), std::get<MarkSymbol>(at(8).shape));
  // The bar record's group: a sub-figure without its attributes, its members kept.
  const auto& group = std::get<Group>(at(9).shape);
  EXPECT_TRUE(group.attributes.empty());
  ASSERT_EQ(2u, group.members.size());
  EXPECT_EQ((Line{{-5, -5}, {-10, -10}}), std::get<Line>(back.at(group.members[0]).shape));
  const auto& inner = std::get<Group>(back.at(group.members[1]).shape);
  EXPECT_EQ((MarkSymbol{{-20, -20}, 2}), std::get<MarkSymbol>(back.at(inner.members[0]).shape));
  // The clothoid group and the egg-shaped piece keep their attributes.
  EXPECT_EQ((std::vector<Attribute>{{"A", 50.0}, {"R", 100.0}, {"L", 25.0}}), std::get<Group>(at(10).shape).attributes);
  EXPECT_EQ((std::vector<Attribute>{{"A", -50.0}, {"R1", 250.0}, {"R2", 100.0}, {"L", 15.0}}),
            std::get<Group>(at(11).shape).attributes);
  const auto& text = std::get<FixedText>(at(12).shape);
  EXPECT_EQ("鉄筋 <D13> & \"A\"", text.text);
  EXPECT_NEAR(2.5, text.size.height, 1e-6);
  EXPECT_NEAR(2.5, text.size.width, 1e-6);
  EXPECT_EQ(8, text.origin);
  EXPECT_EQ(6510, at(12).layer);
}

TEST(SfcRoundTrip, AClothoidGroupStaysAClothoid) {
  const Drawing sample = richDrawing();
  const std::string text = sfcTextOf(sample);
  std::vector<std::vector<std::string>> clothoids;
  for (const auto& f : writtenFeatures(text)) {
    // Keeps parameters 4 onward, the seven compared below.
    if (f.name == "clothoid_feature") clothoids.push_back({f.params.begin() + 4, f.params.end()});
  }
  ASSERT_EQ(2u, clothoids.size());
  // Base point, A, direction, tangent angle, start and end length.
  const std::vector<double> want[] = {{100, 100, 50000, 0, 30, 0, 25000}, {-100, 100, 50000, 1, 200, 10000, 25000}};
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t k = 0; k < 7; ++k) {
      // Index 4, the tangent angle, is held to 1e-9; the other values to 1e-6.
      EXPECT_NEAR(want[c][k], std::stod(clothoids[c][k]), k == 4 ? 1e-9 : 1e-6) << c << " " << k;
    }
  }
  // Read back, its polyline runs through the points the curve tools place.
  const Drawing back = readSfcText(text);
  // Index 10 is the clothoid group, as in the round-trip test above; its front member is the
  // polyline read back.
  const auto& group = std::get<Group>(back.at(back.topLevel()[10]).shape);
  const auto& points = std::get<Polyline>(back.at(group.members.front()).shape).points;
  const auto& drawn = std::get<Polyline>(sample.at(31).shape).points;
  // The polyline read back must have as many points as the one drawn, each within 1e-6.
  ASSERT_EQ(drawn.size(), points.size());
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    EXPECT_NEAR(drawn[k].x, points[k].x, 1e-6);
    EXPECT_NEAR(drawn[k].y, points[k].y, 1e-6);
  }
}

TEST(SfcRoundTrip, AnSfcDrawingWrittenAgainIsTheSameText) {
  for (const std::string& first : {sfcTextOf(richDrawing()), carriedFile()}) {
    // Writing must settle: for both sources the second write equals the third, and for the suite's
    // own output the first rewrite already equals it.
    const std::string again = sfcTextOf(readSfcText(first));
    EXPECT_EQ(again, sfcTextOf(readSfcText(again)));
  }
  // Read from a file of the suite's, written again: the very text.
  const std::string first = sfcTextOf(richDrawing());
  EXPECT_EQ(first, sfcTextOf(readSfcText(first)));
}

TEST(SfcRoundTrip, WhatTheProgramChangedIsWrittenAnewAndTheRestAsItWas) {
  Drawing d = readSfcText(carriedFile());
  // The group G (a line), the line of the sub-drawing; the hatch, title block and
  // attribute feature are carried.
  ASSERT_EQ(2u, d.topLevel().size());
  // topLevel()[1] is the line placed in the sub-drawing; its end moves from 50,5 to 60,5, and the
  // output must carry the new value.
  std::get<Line>(d.at(d.topLevel()[1]).shape).p2 = {60, 5};
  // The new circle is on layer 1 and red, and red's code is 2, its place in the predefined list
  // plus one.
  d.add({0, 1, Pen{{255, 0, 0}, 1, 0}, Circle{{1, 2}, 3}});
  const std::string text = sfcTextOf(d);
  EXPECT_NE(std::string::npos, text.find("line_feature('1','2','1','3','5.000000','5.000000','60.000000','5.000000')"));
  EXPECT_NE(std::string::npos, text.find("circle_feature('1','2','1','3','1.000000','2.000000','3.000000')"));
  // The carried features and the group's sub-figure as they were.
  for (const char* kept : {R"(drawing_attribute_feature(\')", R"(fill_area_style_colour_feature('1','2','1','0','()'))",
                           R"(line_feature('1','1','1','4','10.000000','10.000000','831.000000','10.000000'))",
                           R"(sfig_org_feature(\'G\','3'))"}) {
    EXPECT_NE(std::string::npos, text.find(kept)) << kept;
  }
}

}  // namespace
}  // namespace cad
