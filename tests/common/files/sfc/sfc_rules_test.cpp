// The format's rules, each broken by a small file: reading refuses it with the line
// and the feature, or reads past it with a warning where the reference reader does;
// writing refuses what an SFC file cannot hold, naming the entity.
#include <gtest/gtest.h>

#include "sfc_test_support.h"

namespace cad {
namespace {

using test::errorOf;
using test::readSfcText;
using test::sfcDrawingFile;
using test::sfcFile;
using test::sfcTables;

// A line feature that the tables of sfcTables() accept: layer 1, colour 2 (red), line type 1 and
// width code 3, running from (0,0) to (1,0), so it has length; the cases use it as a harmless
// member wherever an assembly needs one.
const std::string kLine = R"(line_feature('1','2','1','3','0.000000','0.000000','1.000000','0.000000'))";

// Takes the first list by value and appends the second to it, so sfcTables() can be extended in
// place and handed back without changing any list held by a caller.
std::vector<std::string> with(std::vector<std::string> features, const std::vector<std::string>& more) {
  features.insert(features.end(), more.begin(), more.end());
  return features;
}

// One file that breaks a rule of the format, with the error that reading it must raise.
struct BadFile {
  // Names the case in SCOPED_TRACE output, so a failure says which rule it belongs to.
  const char* rule;
  std::string file;
  std::string message;  // after "test.sfc: "
};

TEST(SfcRules, EachBrokenRuleIsRefusedNamingTheFeatureAndItsLine) {
  // Lines: the header takes 14, each feature 4 (a blank, a marker, the instance, a
  // marker); the tables are ten features, so an entity after them stands on line 57.
  const BadFile cases[] = {
      {"too few parameters", sfcDrawingFile({R"(line_feature('1','2','1','3','0.000000','0.000000','1.000000'))"}),
       "line 57: line_feature: has 7 parameters where it takes 8"},
      {"too many parameters", sfcDrawingFile({R"(circle_feature('1','2','1','3','0','0','5','6'))"}),
       "line 57: circle_feature: has 8 parameters where it takes 7"},
      {"a radius not above 0", sfcDrawingFile({R"(circle_feature('1','2','1','3','0.000000','0.000000','-5.000000'))"}),
       "line 57: circle_feature: radius: must be greater than 0, found -5.000000"},
      {"an angle beyond 360",
       sfcDrawingFile({R"(arc_feature('1','2','1','3','0','0','10','0','400.000000000000','10.0000000000000'))"}),
       "line 57: arc_feature: start_angle: must be an angle from 0 to 360, found 400.000000"},
      {"a line without length", sfcDrawingFile({R"(line_feature('1','2','1','3','5','5','5','5'))"}),
       "line 57: line_feature: start_x: the line has no length"},
      {"a text's base point code", sfcDrawingFile({R"(text_string_feature('1','2','1',\'A\','0','0','1','1','0','0','0','10','1'))"}),
       "line 57: text_string_feature: b_pnt: must be from 1 to 9, found 10"},
      {"a number that is none", sfcDrawingFile({R"(circle_feature('1','2','1','3','0.0','abc','5'))"}),
       "line 57: circle_feature: center_y: expected a number, found \"abc\""},
      {"a string quote never closed", sfcDrawingFile({R"(layer_feature(\'x','1'))"}),
       "line 57: layer_feature: a string that \\' opens is not closed"},
      {"a layer code beyond the table", sfcDrawingFile({R"(line_feature('3','2','1','3','0','0','1','0'))"}),
       "line 57: line_feature: layer: no layer has code 3"},
      {"a colour the file does not define", sfcDrawingFile({R"(line_feature('1','5','1','3','0','0','1','0'))"}),
       "line 57: line_feature: color: no colour has code 5"},
      {"a width the file does not define", sfcDrawingFile({R"(line_feature('1','2','1','5','0','0','1','0'))"}),
       "line 57: line_feature: line_width: no width has code 5"},
      {"a layer name twice", sfcDrawingFile({kLine}, {R"(layer_feature(\'基本レイヤ\','1'))"}),
       "line 57: layer_feature: name: the layer \"基本レイヤ\" is defined twice"},
      {"no sheet", sfcFile(with(sfcTables(), {kLine, R"(sfig_org_feature(\'S\','1'))"})),
       "line 61: the file has no drawing_sheet_feature (the sheet, its last assembly)"},
      {"an assembly after the sheet",
       sfcFile(with(sfcTables(), {kLine, R"(drawing_sheet_feature(\'A\','1','1','0','0'))", kLine,
                                  R"(sfig_org_feature(\'S\','3'))"})),
       "line 69: sfig_org_feature: stands after drawing_sheet_feature, which must be the file's last assembly"},
      {"a second sheet",
       sfcFile(with(sfcTables(), {kLine, R"(drawing_sheet_feature(\'A\','1','1','0','0'))", kLine,
                                  R"(drawing_sheet_feature(\'B\','1','1','0','0'))"})),
       "line 69: drawing_sheet_feature: stands after drawing_sheet_feature, which must be the file's last assembly"},
      {"an assembly without members",
       sfcFile(with(sfcTables(), {R"(sfig_org_feature(\'S\','3'))", R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 57: sfig_org_feature: the assembly has no member: no entity feature stands between it and the "
       "assembly before it"},
      {"a sub-figure never defined",
       sfcFile(with(sfcTables(), {R"(sfig_locate_feature('1',\'無い\','0','0','0','1','1'))",
                                  R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 57: sfig_locate_feature: name: the file defines no sub-figure \"無い\""},
      {"a sub-figure placed within itself",
       sfcFile(with(sfcTables(), {kLine, R"(sfig_locate_feature('1',\'P\','0','0','0','1','1'))",
                                  R"(sfig_org_feature(\'P\','4'))", R"(sfig_locate_feature('1',\'P\','0','0','0','1','1'))",
                                  R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 61: sfig_locate_feature: the sub-figure \"P\" is placed within itself"},
      {"a sub-drawing placed twice",
       sfcFile(with(sfcTables(), {kLine, R"(sfig_org_feature(\'S\','1'))",
                                  R"(sfig_locate_feature('1',\'S\','0','0','0','1','1'))",
                                  R"(sfig_locate_feature('1',\'S\','0','0','0','1','1'))",
                                  R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 69: sfig_locate_feature: places the sub-drawing \"S\" a second time (also on line 65)"},
      {"a sub-drawing placed inside a sub-figure",
       sfcFile(with(sfcTables(), {kLine, R"(sfig_org_feature(\'S\','1'))",
                                  R"(sfig_locate_feature('1',\'S\','0','0','0','1','1'))", R"(sfig_org_feature(\'G\','3'))",
                                  R"(sfig_locate_feature('1',\'G\','0','0','0','1','1'))",
                                  R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 65: sfig_locate_feature: places the sub-drawing \"S\" inside another assembly: a sub-drawing is "
       "placed on the sheet only"},
      {"a line in a composite curve",
       sfcFile(with(sfcTables(), {kLine, R"(composite_curve_org_feature('1','1','3','1'))", kLine,
                                  R"(drawing_sheet_feature(\'A\','1','1','0','0'))"})),
       "line 57: line_feature: cannot be a member of a composite curve (the one of line 61): only arcs, elliptic "
       "arcs, polylines, splines and clothoids can"},
      {"a hatch naming no composite curve",
       sfcDrawingFile({R"(fill_area_style_colour_feature('1','2','1','0','()'))"}),
       "line 57: fill_area_style_colour_feature: out_id: 1 is not the assembly code of a composite curve "
       "(assemblies are numbered 1, 2, ... in file order)"},
      {"a sheet of an unknown paper size", sfcFile(with(sfcTables(), {kLine, R"(drawing_sheet_feature(\'A\','5','1','0','0'))"})),
       "line 61: drawing_sheet_feature: type: must be 0 to 4 (A0 to A4) or 9 (free), found 5"},
      {"not a Part 21 file", "HEADER;\n", "line 1: not an SFC file: it does not start with ISO-10303-21;"},
      {"cut off inside a feature comment", [] {
         const std::string whole = sfcFile(with(sfcTables(), {kLine}));
         return whole.substr(0, whole.rfind("\nSXF*/") + 1);
       }(),
       "line 56: the feature comment that starts here never ends"},
      {"an instance number of 0", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#0 = line_feature()\nSXF*/\nENDSEC;\n",
       "line 6: the instance number \"0\" is not a number above 0"},
  };
  // Every case must fail, and each with exactly the expected message.
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.rule);
    // readSfcText reads under the name "test.sfc", and the error message begins with that name,
    // hence the prefix added here; errorOf gives "" when nothing is thrown, so a file that is
    // wrongly accepted fails the comparison.
    EXPECT_EQ("test.sfc: " + c.message, errorOf([&] { readSfcText(c.file); }));
  }
}

// Unlike the cases above, these files are read to the end, and each breach yields a warning in
// place of an error.
TEST(SfcRules, WhatTheReferenceReaderGetsPastIsWarnedAboutAndRead) {
  struct WarnedFile {
    const char* what;
    std::string file;
    std::string warning;
  };
  // 300 bytes, 44 more than the 256 an SFC string may hold.
  const std::string longText(300, 'x');
  const WarnedFile cases[] = {
      {"a string longer than 256 bytes is cut",
       sfcDrawingFile({R"(text_string_feature('1','2','1',\')" + longText + R"(\','0','0','1','1','0','0','0','1','1'))"}),
       "test.sfc: line 57: text_string_feature: str: the string is longer than 256 bytes; cut to 256"},
      {"a feature of no such name", sfcDrawingFile({kLine, "solid_feature('1')"}),
       "test.sfc: line 61: solid_feature: no such feature in SXF Ver.3.1; left out"},
      {"an entity after the sheet",
       sfcFile(with(sfcTables(), {kLine, R"(drawing_sheet_feature(\'A\','1','1','0','0'))", kLine})),
       "test.sfc: line 65: line_feature: stands after drawing_sheet_feature, which ends the file's last "
       "assembly; belonging to none, it is left out"},
  };
  // Each file must read without an error and raise exactly one warning, which here includes the
  // file name.
  for (const WarnedFile& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    EXPECT_EQ("", errorOf([&] { readSfcText(c.file, &warnings); }));
    // ASSERT stops the case before front() is called on an empty list.
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(c.warning, warnings.front());
  }
  // The string cut is read as its first 256 bytes.
  const Drawing d = readSfcText(cases[0].file);
  // The text is the first top-level entity; std::get throws if that shape is not a FixedText, and
  // the text it holds must be exactly the 256 bytes that were kept.
  EXPECT_EQ(std::string(256, 'x'), std::get<FixedText>(d.at(d.topLevel().front()).shape).text);
}

TEST(SfcRules, AStringCutWhenReadIsWrittenBackCut) {
  // A label with text is carried: written back, its string is the one read.
  const std::string label =
      R"(label_feature('1','2','1','3','3','(0,50,80)','(0,30,30)','6','1.00000000000000','1','1',\')" +
      std::string(300, 'y') + R"(\','50','32','250','700','0','0','0','1','1'))";
  // The only warning expected is the one for the 300-byte string that is cut to 256.
  std::vector<std::string> warnings;
  const std::string text = test::sfcTextOf(readSfcText(sfcDrawingFile({label, kLine}), &warnings));
  EXPECT_EQ(1u, warnings.size());
  // The \' delimiters on both sides pin the run to exactly 256 'y's between them, not merely to
  // 256 somewhere in a longer run.
  EXPECT_NE(std::string::npos, text.find("\\'" + std::string(256, 'y') + "\\'"));
  // No run of 257 means the writer neither restores the cut bytes nor pads the string.
  EXPECT_EQ(std::string::npos, text.find(std::string(257, 'y')));
}

TEST(SfcRules, ASubFigurePlacedBeforeItsDefinitionIsReadWithAWarning) {
  // The reference reader finds sub-figures by name once the whole file is in.
  const std::string file = sfcFile(with(sfcTables(), {R"(sfig_locate_feature('1',\'G\','0','0','0','1','1'))",
                                                      R"(sfig_org_feature(\'S\','1'))", kLine,
                                                      R"(sfig_org_feature(\'G\','3'))",
                                                      R"(sfig_locate_feature('1',\'S\','0','0','0','0.01','0.01'))",
                                                      R"(drawing_sheet_feature(\'A\','1','1','0','0'))"}));
  std::vector<std::string> warnings;
  // The same file without the warnings vector would still read, as the warning is only collected.
  const Drawing d = readSfcText(file, &warnings);
  ASSERT_EQ(1u, warnings.size());
  EXPECT_EQ("test.sfc: line 57: sfig_locate_feature: places the sub-figure \"G\" before line 69 defines it",
            warnings.front());
  // The first top-level shape must be a Group holding a single member, showing that the early
  // placement is kept and not dropped.
  EXPECT_EQ(1u, std::get<Group>(d.at(d.topLevel().front()).shape).members.size());
}

// Writing errors name the line that the refused feature would occupy, and its entity number, since
// no file exists yet to point into.
TEST(SfcRules, WritingRefusesWhatAnSfcFileCannotHoldNamingTheEntity) {
  // Each drawing is a line followed by a text, so the text is always entity 2 and its instance
  // always falls on the same line.
  const auto drawingWith = [](const std::string& text) {
    Drawing d;
    d.add({0, 0, Pen{}, Line{{0, 0}, {1, 0}}});
    d.add({0, 0, Pen{}, FixedText{text, {0, 0}, 0, 0, {}}});
    return d;
  };
  // Header 14 lines; tables: layer, colour, line type, width, font; the line: the
  // text's instance stands on line 14 + 6 * 4 + 3.
  EXPECT_EQ("line 41: text_string_feature (entity 2): str: the text \"𠮷野家\" has \"𠮷\", a character that CP932 "
            "cannot hold",
            errorOf([&] { test::sfcTextOf(drawingWith("𠮷野家")); }));
  // 300 single-byte characters make 300 bytes in CP932; the message quotes only the first 60
  // characters, followed by an ellipsis.
  EXPECT_EQ("line 41: text_string_feature (entity 2): str: the text \"" + std::string(60, 'x') +
                "…\" is 300 bytes long in CP932, more than the 256 an SFC string holds",
            errorOf([&] { test::sfcTextOf(drawingWith(std::string(300, 'x'))); }));
  // The C++ literal holds a backslash followed by a quote, the very pair that closes an SFC
  // string.
  EXPECT_EQ("line 41: text_string_feature (entity 2): str: the text \"a\\'b\" holds \\', which ends an SFC string "
            "and cannot stand in one",
            errorOf([&] { test::sfcTextOf(drawingWith("a\\'b")); }));
  // The literal holds a real newline, which an SFC line cannot carry.
  EXPECT_EQ("line 41: text_string_feature (entity 2): str: the text \"two\\nlines\" has a line break, which an SFC "
            "string cannot hold",
            errorOf([&] { test::sfcTextOf(drawingWith("two\nlines")); }));
  // A text of 128 full-width characters is 256 bytes: it fits.
  std::string full;
  // Each "鉄" takes two bytes in CP932, so 128 of them make 256 bytes, which shows that the limit
  // is inclusive.
  for (int i = 0; i < 128; ++i) full += "鉄";
  EXPECT_EQ("", errorOf([&] { test::sfcTextOf(drawingWith(full)); }));

  Drawing layers;
  // Keys 0 to 256 make 257 layers, one more than the limit.
  for (int n = 0; n <= 256; ++n) layers.layers[n] = Layer{"L" + std::to_string(n)};
  // A line is added so the drawing is not empty, and the error raised is the one about layers.
  layers.add({0, 0, Pen{}, Line{{0, 0}, {1, 0}}});
  // This message carries no line prefix, as the layer count is checked for the drawing as a whole.
  EXPECT_EQ("the drawing has more than 256 layers, more than an SFC file holds",
            errorOf([&] { test::sfcTextOf(layers); }));
  // An empty Drawing is refused, since a sheet must hold at least one feature.
  EXPECT_EQ("the drawing holds nothing an SFC file can hold, and an SFC sheet needs at least one feature",
            errorOf([&] { test::sfcTextOf(Drawing{}); }));
}

}  // namespace
}  // namespace cad
