// The text level of SFC files: numbers as the reference library prints them, parameters
// split as its reader splits them (CP932-aware), and the Part 21 frame both ways.
#include <gtest/gtest.h>

#include <sstream>

#include "common/files/sfc/sfc_frame.h"
#include "common/files/sfc/sfc_numbers.h"
#include "common/files/sfc/sfc_params.h"
#include "common/files/sfc/sfc_strings.h"
#include "sfc_test_support.h"

namespace cad::sfc {
namespace {

TEST(SfcNumbers, RealsWithSixDecimalsAnglesWithFifteenDigits) {
  const std::pair<double, const char*> reals[] = {
      {-1250.5, "-1250.500000"}, {0, "0.000000"}, {-0.0, "0.000000"}, {1e12, "1000000000000.000000"},
      {0.0000004, "0.000000"},   {2.5e-6, "0.000003"}};
  for (const auto& [value, text] : reals) {
    std::string out;
    appendReal(out, value);
    EXPECT_EQ(text, out) << value;
  }
  const std::pair<double, const char*> angles[] = {
      {90, "90.0000000000000"},       {0.002, "0.00200000000000"}, {1, "1.00000000000000"},
      {0.5, "0.50000000000000"},      {0, "0.00000000000000"},     {359.999999999999, "359.999999999999"},
      {9.999999999999999, "10.0000000000000"}, {123456.7, "123456.700000000"}};
  for (const auto& [value, text] : angles) {
    std::string out;
    appendAngle(out, value);
    EXPECT_EQ(text, out) << value;
  }
}

// parseReal takes blanks around the number, a leading + and an E exponent. A value below the
// smallest double reads as 0. One above the largest, trailing letters, an empty text and nan give
// no value. parseInteger gives no value for a decimal point, or for twenty digits, more than it
// can hold.
TEST(SfcNumbers, ReadInEveryDecimalFormAndNothingElse) {
  EXPECT_EQ(0.5, parseReal("0.5"));
  EXPECT_EQ(1e-5, parseReal("1E-05"));
  EXPECT_EQ(12.0, parseReal(" +12 "));
  EXPECT_EQ(0.0, parseReal("1e-400"));  // too small for a double: 0
  EXPECT_EQ(std::nullopt, parseReal("1e400"));
  EXPECT_EQ(std::nullopt, parseReal("12abc"));
  EXPECT_EQ(std::nullopt, parseReal(""));
  EXPECT_EQ(std::nullopt, parseReal("nan"));
  EXPECT_EQ(-3, parseInteger("-3"));
  EXPECT_EQ(std::nullopt, parseInteger("3.0"));
  EXPECT_EQ(std::nullopt, parseInteger("99999999999999999999"));
}

std::vector<Token> split(const std::string& text) {
  std::vector<Token> tokens;
  splitParams(text, tokens);
  return tokens;
}

TEST(SfcParams, SplitAsTheReferenceReaderSplits) {
  // 表 is 0x95 0x5C in CP932: its trail byte is the byte of a backslash.
  const std::string hyo = test::cp932("表");
  // The text holds four parameters. The first is a \'-quoted CP932 string whose trail byte must
  // not close it. Then come a plain '1' and a \'-quoted string holding a lone '. Last is junk
  // before a '-quoted list; the splitter drops the junk and keeps only the quoted part.
  const std::string text = "(\\'" + hyo + "\\','1',\\'it's\\',junk'(1.0,2.0)')";
  const auto tokens = split(text);
  ASSERT_EQ(4u, tokens.size());
  EXPECT_EQ(hyo, tokens[0].text);
  EXPECT_TRUE(tokens[0].string);
  EXPECT_EQ("1", tokens[1].text);
  EXPECT_FALSE(tokens[1].string);
  EXPECT_EQ("it's", tokens[2].text);  // a lone ' inside a string stays
  EXPECT_EQ("(1.0,2.0)", tokens[3].text);
  // Unclosed quotes are refused, and the message names the kind of quote that opened.
  EXPECT_EQ(std::string("a string that \\' opens is not closed"), test::errorOf([] { split("(\\'x')"); }));
  EXPECT_EQ(std::string("a parameter that ' opens is not closed"), test::errorOf([] { split("('1)"); }));
}

TEST(SfcParams, ValuesByTheFeaturesTable) {
  Cp932 cp932;
  ReadNotes notes;
  Feature f{FeatureKind::kPolyline, {}};
  // Polyline values are typed by slot: the fifth parameter is read as the integer 3 and the sixth
  // as a list of reals, 2e3 giving 2000.
  readValues(split("('1','2','3','4','3','(0,1.5,2e3)','(0,0,0)')"), cp932, f, notes);
  EXPECT_EQ(3, f.integer(4));
  EXPECT_EQ((std::vector<double>{0, 1.5, 2000}), f.reals(5));
  // A hatching's count of hatch lines decides its count of parameters.
  Feature h{FeatureKind::kFillAreaStyleHatching, {}};
  // The second parameter, 2, counts the hatch-line lists. Five fixed parameters plus one list per
  // line make 7 here, against 1 line and 6 parameters in the writing test below.
  readValues(split("('1','2','(1,1,3,0,0,5,45)','(2,2,3,0,0,5,135)','1','1','(2)')"), cp932, h, notes);
  EXPECT_EQ(7u, h.values.size());
  EXPECT_EQ((std::vector<double>{2, 2, 3, 0, 0, 5, 135}), h.reals(3));
  EXPECT_EQ((std::vector<std::int64_t>{2}), h.integers(6));
  EXPECT_EQ("has 6 parameters where it takes 7",
            test::errorOf([&] { readValues(split("('1','2','(1,1,3,0,0,5,45)','(2,2,3,0,0,5,135)','1','1')"), cp932, h, notes); }));
  EXPECT_EQ("expected a number, found the string \"1\"",
            test::errorOf([&] { readValues(split("(\\'1\\','1','0','1','3','(0)','(0)')"), cp932, f, notes); }));
}

TEST(SfcParams, WrittenWithTheTypeOfEachParameter) {
  Cp932 cp932;
  std::string out;
  // The feature table decides how each value prints. Integers go in quotes and text as \'…\' in
  // CP932. The two coordinates print as reals, and the angle and both ratios with fifteen digits.
  appendParams(Feature{FeatureKind::kSfigLocate, {std::int64_t{1}, std::string("平面図"), 100.0, 50.5, 0.0, 0.002, 0.002}},
               cp932, out);
  EXPECT_EQ("'1',\\'" + test::cp932("平面図") + "\\','100.000000','50.500000','0.00000000000000','0.00200000000000','0.00200000000000'",
            out);
  out.clear();
  appendParams(Feature{FeatureKind::kFillAreaStyleHatching,
                       {std::int64_t{1}, std::int64_t{1}, std::vector<double>{1, 1, 3, 0, 0, 5, 45}, std::int64_t{1},
                        std::int64_t{0}, std::vector<std::int64_t>{}}},
               cp932, out);
  // Inside the list the first three doubles print bare as integers and the last as an angle; an
  // empty integer list prints as ().
  EXPECT_EQ("'1','1','(1,1,3,0.000000,0.000000,5.000000,45.0000000000000)','1','0','()'", out);
}

TEST(SfcFrame, ReadsLfAndCrlfIndentedLinesAnyMarkerPairAndJoinsWrappedFeatures) {
  std::string text =
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n  '2;1');\r\n"
      "FILE_NAME('\\X2\\56F39762\\X0\\.sfc','2024-03-07T09:05:00',('it''s'),(''),'x','y','');\r\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
      "/* a comment the readers pass over */\n"
      "   /*SXF3.1\n  #10 = line_feature('1','1',\n    '1','1')\r\n SXF*/\n"
      "/*SXF3\n#20 = width_feature('0.25')\nSXF3*/\nENDSEC;\nEND-ISO-10303-21;\n";
  std::string joinedText;
  // readFrame fills joinedText with the joined features' texts, and instanceText is handed both it
  // and the file's text.
  const Frame frame = readFrame(text, joinedText, "t.sfc");
  EXPECT_EQ("図面.sfc", frame.header.fileName);
  EXPECT_EQ("it's", frame.header.author);
  ASSERT_EQ(2u, frame.instances.size());
  const Instance& joined = frame.instances[0];
  // A joined instance keeps the line where its #10 starts, the eleventh, and nameLength is the 12
  // characters of line_feature.
  EXPECT_EQ(11u, joined.line);
  EXPECT_TRUE(joined.joined);
  EXPECT_EQ("line_feature('1','1','1','1')", instanceText(joined, text, joinedText));
  EXPECT_EQ(12u, joined.nameLength);
  EXPECT_FALSE(frame.instances[1].joined);
  EXPECT_EQ("width_feature('0.25')", instanceText(frame.instances[1], text, joinedText));
  EXPECT_TRUE(frame.warnings.empty());
}

TEST(SfcFrame, WritesTheReferenceSkeleton) {
  std::ostringstream out;
  FrameWriter writer(out);
  Header header;
  header.fileName = "図面,(1).sfc";
  header.timeStamp = "2024-3-7T9:5:0";
  header.preprocessorVersion = "v$$3.1";
  header.originatingSystem = "it's";
  writer.header(header);
  EXPECT_EQ(17u, writer.nextLine());
  writer.feature(FeatureKind::kWidth, "'0.250000'");
  writer.feature(FeatureKind::kClothoid, "'1'");
  writer.finish();
  EXPECT_EQ(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n        '2;1');\r\n"
      "FILE_NAME('\\X2\\56F39762\\X0\\,(1).sfc',\r\n        '2024-3-7T9:5:0',\r\n        (''),\r\n        (''),\r\n"
      "        'v$$3.1',\r\n        'it''s',\r\n        '');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
      "ENDSEC;\r\nDATA;\r\n\r\n/*SXF\r\n#10 = width_feature('0.250000')\r\nSXF*/\r\n\r\n/*SXF3.1\r\n"
      "#20 = clothoid_feature('1')\r\nSXF3.1*/\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n",
      out.str());
}

TEST(SfcFrame, BrokenFramesAreRefusedWithTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"ISO-10303-21;\nDATA;\n", "t.sfc: line 2: expected HEADER; after ISO-10303-21;"},
      {"ISO-10303-21;\nHEADER;\nFILE_NAME(\n", "t.sfc: line 3: the file ends inside the HEADER section"},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n/*SXF\n", "t.sfc: line 6: a feature comment starts before the one of line 5 ends"},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\nSXF*/\n", "t.sfc: line 5: a feature comment holds no feature"},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 = x('1')\nSXF*/\n", "t.sfc: line 7: the file ends inside the DATA section (no ENDSEC;)"},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 line('1')\nSXF*/\nENDSEC;\n",
       "t.sfc: line 6: expected #<number> = <feature>(...), found \"#10 line('1')\""},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n/*SXF\n#10 = line\nSXF*/\nENDSEC;\n",
       "t.sfc: line 6: the feature \"line\" has no parameters"},
      {"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\n", "t.sfc: line 1: the DATA section holds no feature"},
  };
  for (const auto& [file, message] : cases) {
    std::string joined;
    EXPECT_EQ(message, test::errorOf([&] { readFrame(file, joined, "t.sfc"); })) << file;
  }
}

}  // namespace
}  // namespace cad::sfc
