// Alignments in LandXML: the file checked by xmllint against the LandXML 1.2 schema
// part, read back element for element, and the faults of files that cannot be drawn,
// each named.
#include "common/files/landxml/landxml_alignment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "tests/support/symmetric_curve.h"
#include "tests/support/xmllint.h"

namespace cad {
namespace {

// A fixed stamp keeps the written header the same on every run, so the tests below can search for
// it word for word.
const LandXmlStamp kStamp{"2024-05-01", "13:45:00"};
using test::kArcMetres;
using test::SymmetricCurve;
using testing::Xmllint;

// Xmllint returns 0 for a valid file. The two edits below must each make the file invalid, which
// shows the schema check really looks at the file. The first removes ` rot="ccw"`, 10 characters
// counting the leading blank, from the first element that has it. The second renames the first
// opening `<Line ` tag to `<Chain `, which the schema does not know.
TEST(LandXmlWriting, TheFileIsValidAgainstTheSchemaAndTheSchemaBites) {
  const std::string text = writeLandXml({SymmetricCurve()}, kStamp);
  EXPECT_EQ(0, Xmllint(text)) << text;
  std::string noRotation = text;
  noRotation.erase(noRotation.find(" rot=\"ccw\""), 10);
  EXPECT_NE(0, Xmllint(noRotation));
  std::string unknown = text;
  unknown.replace(unknown.find("<Line "), 6, "<Chain ");
  EXPECT_NE(0, Xmllint(unknown));
}

// The stations follow from the lengths: 1000 + 100 = 1100 for the first spiral, + 50 = 1150 for
// the curve, and + 104.719755 = 1254.719755 for the second spiral. The curve's length is radius
// 200 times 30° in radians. Coordinates are written northing first, so the line's "0 100" end lies
// 100 m east of its start.
TEST(LandXmlWriting, ElementsInNorthingEastingOrderWithStationsAndInfiniteRadii) {
  const std::string text = writeLandXml({SymmetricCurve()}, kStamp);
  EXPECT_NE(std::string::npos,
            text.find("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" "
                      "date=\"2024-05-01\" time=\"13:45:00\">"))
      << text;
  EXPECT_NE(std::string::npos, text.find("<Alignment name=\"IP1\" length=\"404.719755\" "
                                         "staStart=\"1000.000000\">"))
      << text;
  EXPECT_NE(std::string::npos, text.find("<Line staStart=\"1000.000000\" length=\"100.000000\">\n"
                                         "          <Start>0.000000 0.000000</Start>\n"
                                         "          <End>0.000000 100.000000</End>"))
      << text;
  // The spiral's straight end has no finite radius and is written as "INF". It is radiusStart here
  // and radiusEnd on the leaving spiral.
  EXPECT_NE(std::string::npos,
            text.find("<Spiral spiType=\"clothoid\" rot=\"ccw\" radiusStart=\"INF\" "
                      "radiusEnd=\"200.000000\" length=\"50.000000\" staStart=\"1100.000000\">"))
      << text;
  EXPECT_NE(std::string::npos,
            text.find("<Spiral spiType=\"clothoid\" rot=\"ccw\" radiusStart=\"200.000000\" "
                      "radiusEnd=\"INF\" length=\"50.000000\" staStart=\"1254.719755\">"))
      << text;
  EXPECT_NE(std::string::npos, text.find("<Curve rot=\"ccw\" radius=\"200.000000\" "
                                         "staStart=\"1150.000000\" length=\"104.719755\">"))
      << text;
}

// desc and state are written only when the alignment has them, valid against the
// schema's states, and read back; a state the schema does not know is invalid.
TEST(LandXmlWriting, DescAndStateWhenTheAlignmentHasThem) {
  // A plain SymmetricCurve has neither a description nor a state, so neither attribute may appear
  // anywhere in its file.
  Alignment plain = SymmetricCurve();
  EXPECT_EQ(std::string::npos, writeLandXml({plain}, kStamp).find(" desc="));
  EXPECT_EQ(std::string::npos, writeLandXml({plain}, kStamp).find(" state="));
  Alignment described = SymmetricCurve();
  described.description = "本線 <計画> & 1";
  described.state = "existing";
  const std::string text = writeLandXml({described}, kStamp);
  // In the attribute only '<' and '&' are escaped; '>' and the Japanese text are written as they
  // are.
  EXPECT_NE(std::string::npos, text.find("staStart=\"1000.000000\" desc=\"本線 &lt;計画> &amp; 1\" "
                                         "state=\"existing\">"))
      << text;
  EXPECT_EQ(0, Xmllint(text)) << text;
  const LandXmlReading read = readLandXml(text);
  ASSERT_EQ(1u, read.alignments.size());
  EXPECT_EQ(described.description, read.alignments[0].description);
  EXPECT_EQ("existing", read.alignments[0].state);
  // "planned" is not among the schema's states, so the same writer output must now fail
  // validation.
  described.state = "planned";
  EXPECT_NE(0, Xmllint(writeLandXml({described}, kStamp)));
}

// Each element is compared field by field: its variant type, its length, its start and end points
// and its station. rot is compared only for element types other than AlignmentLine.
TEST(LandXmlReading, WhatIsWrittenIsReadBackElementForElement) {
  const Alignment written = SymmetricCurve();
  const LandXmlReading read = readLandXml(writeLandXml({written}, kStamp));
  // The message after << is built only when the assertion fails, so front() is read only when
  // problems is non-empty.
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  ASSERT_EQ(1u, read.alignments.size());
  const Alignment& a = read.alignments[0];
  EXPECT_EQ("IP1", a.name);
  EXPECT_EQ(1000, a.staStart);
  ASSERT_EQ(written.elements.size(), a.elements.size());
  for (std::size_t i = 0; i < a.elements.size(); ++i) {
    ASSERT_EQ(written.elements[i].index(), a.elements[i].index()) << i;
    // Six decimals of a metre are written.
    EXPECT_NEAR(ElementLength(written.elements[i]), ElementLength(a.elements[i]), 2e-6) << i;
    std::visit(
        [&](const auto& w) {
          using T = std::decay_t<decltype(w)>;
          // Safe to get<T> here because the index check above already asserted that both elements
          // hold the same type.
          const auto& r = std::get<T>(a.elements[i]);
          EXPECT_NEAR(w.start.x, r.start.x, 1e-6) << i;
          EXPECT_NEAR(w.start.y, r.start.y, 1e-6) << i;
          EXPECT_NEAR(w.end.x, r.end.x, 1e-6) << i;
          EXPECT_NEAR(w.end.y, r.end.y, 1e-6) << i;
          EXPECT_NEAR(w.staStart, r.staStart, 1e-6) << i;
          if constexpr (!std::is_same_v<T, AlignmentLine>) {
            EXPECT_EQ(w.rot, r.rot) << i;
          }
        },
        written.elements[i]);
  }
}

// Builds a minimal LandXML document: the units block, then the body, inside the root element with
// the schema's namespace.
std::string Wrap(const std::string& units, const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
         "version=\"1.2\" date=\"2024-05-01\" time=\"10:00:00\">" +
         units + body + "</LandXML>";
}

// Metre units, so coordinates and lengths read without scaling.
const std::string kMetres =
    "<Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\" "
    "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\"/></Units>";

// Wraps `geometry` in a single alignment named R1 at station 0. The problem messages below name
// "R1" and count its elements from 1.
std::string OneAlignment(const std::string& geometry) {
  return Wrap(kMetres, "<Alignments><Alignment name=\"R1\" length=\"1\" staStart=\"0\"><CoordGeom>" +
                           geometry + "</CoordGeom></Alignment></Alignments>");
}

// In millimetres, CgPoint "1000 2000" (northing, easting) becomes Point{2, 1}: x is easting 2 m
// and y is northing 1 m. The end "1000 7000 12.5" becomes {7, 1}, and its third value is not kept.
// staStart 20000 mm becomes 20 m.
TEST(LandXmlReading, PointsByReferenceAndMillimetres) {
  const LandXmlReading read = readLandXml(Wrap(
      "<Units><Metric linearUnit=\"millimeter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\" "
      "temperatureUnit=\"celsius\" pressureUnit=\"milliBars\"/></Units>",
      "<CgPoints><CgPoint name=\"BP\">1000 2000</CgPoint></CgPoints>"
      "<Alignments><Alignment name=\"R1\" length=\"5000\" staStart=\"20000\"><CoordGeom>"
      "<Line><Start pntRef=\"BP\"/><End>1000 7000 12.5</End></Line>"
      "</CoordGeom></Alignment></Alignments>"));
  ASSERT_TRUE(read.problems.empty()) << read.problems.front();
  const auto& line = std::get<AlignmentLine>(read.alignments.at(0).elements.at(0));
  EXPECT_EQ((Point{2, 1}), line.start);
  EXPECT_EQ((Point{7, 1}), line.end);
  EXPECT_EQ(20, read.alignments[0].staStart);
  EXPECT_EQ(20, line.staStart);  // from the alignment's start when the element has none
}

// Each case must produce a problem, and its first problem must begin with the expected text.
// Trailing detail is not compared, such as the parser's position after the line number of the
// unreadable XML. The cases run: XML that does not parse, a root other than LandXML, imperial
// units, no alignment, an element kind that cannot be drawn, a non-clothoid spiral, a spiral
// between two finite radii, a spiral whose points disagree with its length and radius, a curve
// without a centre, a rot that is neither cw nor ccw, a radius of 90 against a start 100 m from
// the centre, a coordinate that is not two numbers, and a pntRef naming no point.
TEST(LandXmlReading, WhatCannotBeDrawnIsNamed) {
  const std::string line = "<Line><Start>0 0</Start><End>0 100</End></Line>";
  struct Case {
    std::string text;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"<LandXML", "XML として読めません（1 行目："},
      {"<?xml version=\"1.0\"?><Road/>", "LandXML ファイルではありません（最上位の要素が <Road> です）"},
      {Wrap("<Units><Imperial linearUnit=\"foot\"/></Units>", ""),
       "長さの単位「Imperial」は読めません（メートル法の単位のみ）"},
      {Wrap(kMetres, ""), "<Alignment> がありません"},
      {OneAlignment(line + "<IrregularLine/>"),
       "Alignment「R1」の 2 番目の要素 <IrregularLine>：この種類の要素は作図できません"
       "（作図できるのは Line、Curve、Spiral です）"},
      {OneAlignment("<Spiral spiType=\"bloss\" rot=\"cw\" length=\"50\" radiusStart=\"INF\" "
                    "radiusEnd=\"200\"><Start>0 0</Start><PI>0 30</PI><End>1 50</End></Spiral>"),
       "Alignment「R1」の 1 番目の要素 <Spiral>：spiType「bloss」の緩和曲線は作図できません（クロソイドのみ）"},
      {OneAlignment("<Spiral spiType=\"clothoid\" rot=\"cw\" length=\"50\" radiusStart=\"400\" "
                    "radiusEnd=\"200\"><Start>0 0</Start><PI>0 30</PI><End>1 50</End></Spiral>"),
       "Alignment「R1」の 1 番目の要素 <Spiral>：2つの半径の間の緩和曲線（卵形）は作図できません"},
      {OneAlignment("<Spiral spiType=\"clothoid\" rot=\"cw\" length=\"50\" radiusStart=\"INF\" "
                    "radiusEnd=\"200\"><Start>0 0</Start><PI>0 30</PI><End>0 60</End></Spiral>"),
       "Alignment「R1」の 1 番目の要素 <Spiral>：長さ・半径と <Start>・<End> の位置が合いません"},
      {OneAlignment("<Curve rot=\"ccw\" radius=\"100\"><Start>0 0</Start><End>0 200</End></Curve>"),
       "Alignment「R1」の 1 番目の要素 <Curve>：<Center> がありません"},
      {OneAlignment("<Curve rot=\"left\"><Start>0 0</Start><Center>100 0</Center><End>200 0</End></Curve>"),
       "Alignment「R1」の 1 番目の要素 <Curve>：rot「left」は cw でも ccw でもありません"},
      {OneAlignment("<Curve rot=\"ccw\" radius=\"90\"><Start>0 0</Start><Center>100 0</Center>"
                    "<End>200 0</End></Curve>"),
       "Alignment「R1」の 1 番目の要素 <Curve>：半径と <Start>・<Center>・<End> の位置が合いません"},
      {OneAlignment("<Line><Start>0 0</Start><End>abc 100</End></Line>"),
       "Alignment「R1」の 1 番目の要素 <Line>：<End>「abc 100」は「北距 東距」の座標ではありません"},
      {OneAlignment("<Line><Start pntRef=\"P9\"/><End>0 100</End></Line>"),
       "Alignment「R1」の 1 番目の要素 <Line>：<Start> に座標がありません（pntRef「P9」の点がありません）"},
  };
  for (const Case& c : cases) {
    const LandXmlReading read = readLandXml(c.text);
    ASSERT_FALSE(read.problems.empty()) << c.text;
    // find returning 0 means the expected text is a prefix of the first problem.
    EXPECT_EQ(0u, read.problems.front().find(c.problem)) << read.problems.front();
  }
}

}  // namespace
}  // namespace cad
