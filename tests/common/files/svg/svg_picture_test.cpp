// The SVG picture of a drawing: layout, one element per entity, colours, arcs and
// text placement by origin code.
#include "common/files/svg/svg_picture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/files/svg/svg_markup.h"
#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

// Counts occurrences, overlapping ones included, since each search resumes one byte after the last
// hit.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SvgPicture, OneLineGivesTheWholeDocument) {
  Drawing d;
  d.add({0, 0, Pen{}, Line{{0, 0}, {100, 50}}});
  // The line's 100 x 50 extent plus 5 on each side gives 110 x 60 mm; y is flipped, so the end at
  // y 50 is drawn at -50 and the view box starts at -55; a black rectangle fills the view box and
  // the default pen draws white at 0.18.
  EXPECT_EQ(
      svgOf(d),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"110mm\" height=\"60mm\" "
      "viewBox=\"-5 -55 110 60\" font-family=\"'Noto Sans CJK JP', IPAGothic, sans-serif\" "
      "xml:space=\"preserve\">\n"
      "<rect x=\"-5\" y=\"-55\" width=\"110\" height=\"60\" fill=\"black\"/>\n"
      "<g class=\"line\" data-handle=\"1\" stroke=\"#ffffff\" stroke-width=\"0.18\" fill=\"none\">"
      "<line x1=\"0\" y1=\"0\" x2=\"100\" y2=\"-50\"/></g>\n"
      "</svg>\n");
}

TEST(SvgPicture, EveryEntityIsOneElementOfItsKind) {
  const std::string svg = svgOf(test::sampleDrawing());
  const std::pair<const char*, std::size_t> kinds[] = {{"line", 2},
                                                       {"circle", 1},
                                                       {"arc", 1},
                                                       {"polyline", 1},
                                                       {"fixedText", 1},
                                                       {"scalableText", 1},
                                                       {"linearDimension", 1},
                                                       {"arcDimension", 1},
                                                       {"arrow", 1},
                                                       {"mark", 2},
                                                       {"group", 2}};
  for (const auto& [kind, n] : kinds) {
    // Each entity is one <g> whose class names its kind, so counting class openings checks the
    // sample's kinds one by one.
    EXPECT_EQ(count(svg, std::string("<g class=\"") + kind + "\""), n) << kind;
  }
  // Group 22's first child is mark 23, nested inside the group's own <g>.
  EXPECT_TRUE(
      has(svg, "<g class=\"group\" data-handle=\"22\">\n<g class=\"mark\" data-handle=\"23\""));
}

TEST(SvgPicture, ArrowAndTextKeepTheirLook) {
  const std::string svg = svgOf(test::sampleDrawing());
  const std::size_t arrow = svg.find("<g class=\"arrow\" data-handle=\"9\" stroke=\"#00ff00\"");
  ASSERT_NE(arrow, std::string::npos);
  const std::size_t head = svg.find("<polygon", arrow);
  // The arrowhead polygon is filled in the arrow's stroke colour; 16 characters cover exactly the
  // fill attribute with one space on either side.
  EXPECT_EQ(svg.substr(svg.find(" fill=", head), 16), " fill=\"#00ff00\" ");
  // Text content comes out XML-escaped.
  EXPECT_TRUE(has(svg, ">鉄筋 &lt;D13&gt; &amp; &quot;A&quot;</text>"));
  EXPECT_TRUE(has(svg, "fill=\"#ffff00\" stroke=\"none\">30</text>"));  // the dimension's value
}

TEST(SvgPicture, ArcsRunCounterclockwise) {
  const struct {
    double start, end;
    std::string path;
  } cases[] = {
      {0, 90, "M 10 0 A 10 10 0 0 0 0 -10"},
      {0, 270, "M 10 0 A 10 10 0 1 0 0 10"},
      {350, 10, "M 9.8481 1.7365 A 10 10 0 0 0 9.8481 -1.7365"},
  };
  // With y flipped, counterclockwise in the drawing is sweep flag 0; 270 degrees sets the
  // large-arc flag, and 350 to 10 wraps through 0 as a 20-degree arc starting at (10 cos 350, -10
  // sin 350) = (9.8481, 1.7365).
  for (const auto& c : cases) {
    Drawing d;
    d.add({0, 0, Pen{}, Arc{{0, 0}, 10, c.start, c.end}});
    EXPECT_TRUE(has(svgOf(d), "<path d=\"" + c.path + "\"/>")) << c.start << " " << c.end;
  }
}

// "AB" at (0, 0) with a cell 1 wide and 4 high: the box is 2 × 4, placed by the code; the
// glyphs 0.85 of its height, their baseline 0.13 of it above the box's bottom.
TEST(SvgPicture, TextsArePlacedByOriginCode) {
  const struct {
    int origin;
    std::string text;
  } cases[] = {
      {0, "<text x=\"0\" y=\"-0.52\" font-size=\"3.4\" text-anchor=\"start\" textLength=\"2\""},
      {1, "<text x=\"0\" y=\"-0.52\" font-size=\"3.4\" text-anchor=\"middle\""},
      {4, "<text x=\"0\" y=\"1.48\" font-size=\"3.4\" text-anchor=\"middle\""},
      {5, "<text x=\"0\" y=\"1.48\" font-size=\"3.4\" text-anchor=\"end\""},
      {8, "<text x=\"0\" y=\"3.48\" font-size=\"3.4\" text-anchor=\"end\""},
  };
  // Font size is 0.85 × 4 = 3.4 and the baseline 0.13 × 4 = 0.52 above the box's bottom: codes 0
  // and 1 put the bottom at 0, giving y -0.52 in flipped coordinates; 4 and 5 centre the box, y 2
  // - 0.52 = 1.48; 8 hangs it from 0, y 4 - 0.52 = 3.48. Only code 0 is checked for textLength, 2
  // characters × 1.
  for (const auto& c : cases) {
    Drawing d;
    d.add({0, 0, Pen{}, ScalableText{"AB", {0, 0}, 0, c.origin, {2, 4, 0, 0}}});
    EXPECT_TRUE(has(svgOf(d), c.text)) << c.origin;
  }
}

TEST(SvgPicture, FixedTextsFollowTheScaleAndRotate) {
  Drawing d;
  d.scaleA = 50;
  d.add({0, 0, Pen{}, FixedText{"基礎", {0, 0}, 90, 0, {2.5, 3, 0, 0}}});
  const std::string svg = svgOf(d);
  // At 1:50 a cell 3 high gives font size 3 × 50 × 0.85 = 127.5 and two 2.5-wide characters 250;
  // turned 90 degrees counterclockwise, the baseline offset 0.13 × 150 = 19.5 points along -x, and
  // the flipped y makes the turn rotate(-90).
  EXPECT_TRUE(has(svg,
                  "<text x=\"-19.5\" y=\"0\" font-size=\"127.5\" text-anchor=\"start\" textLength=\"250\" "
                  "lengthAdjust=\"spacingAndGlyphs\" "
                  "transform=\"rotate(-90 -19.5 0)\""))
      << svg;
}

// On paper: the picture as large as the drawing printed at its scale (1 : 20 here), pens
// as wide as there (thin 0.18 mm for width 1 and for dimensions and arrows whatever
// their pen, 0.5 mm for the bars' width 2, 0.7 mm for 3), dashes and texts in paper
// millimetres too.
TEST(SvgPicture, PensAndTextsAreSizedInPaperMillimetres) {
  Drawing d;
  d.scaleA = 20;
  d.add({0, 0, Pen{{}, 1, 0}, Line{{0, 0}, {2000, 0}}});
  d.add({0, 0, Pen{{}, 2, 0}, Line{{0, 100}, {2000, 100}}});
  d.add({0, 0, Pen{{}, 3, 1}, Line{{0, 200}, {2000, 200}}});
  d.add({0, 0, Pen{{}, 2, 0}, LinearDimension{{0, 0}, {2000, 0}, {0, -200}, 0, "2000"}});
  d.add({0, 0, Pen{{}, 2, 0}, Arrow{{0, 300}, {500, 300}, 0}});
  d.add({0, 0, Pen{}, FixedText{"kg", {0, 400}, 0, 0, {2.5, 2.5, 0, 0}}});
  const std::string svg = svgOf(d);
  const std::string stroke = " stroke=\"#ffffff\" stroke-width=\"";
  // Width 1, the dimension and the arrow all draw 0.18 × 20 = 3.6; width 2 draws 0.5 × 20 = 10 and
  // width 3 draws 0.7 × 20 = 14, while line type 1 dashes 3 and 1.5 mm, written as 60 30.
  EXPECT_TRUE(has(svg, "data-handle=\"1\"" + stroke + "3.6\""));
  EXPECT_TRUE(has(svg, "data-handle=\"2\"" + stroke + "10\""));
  EXPECT_TRUE(has(svg, "data-handle=\"3\"" + stroke + "14\" fill=\"none\" stroke-dasharray=\"60 30\""));
  EXPECT_TRUE(has(svg, "data-handle=\"4\"" + stroke + "3.6\""));
  EXPECT_TRUE(has(svg, "data-handle=\"5\"" + stroke + "3.6\""));
  EXPECT_TRUE(has(svg, "font-size=\"42.5\""));  // 2.5 mm × 20 × 0.85
  // The extent with its margin, in drawing units, is the picture's size in mm × 20.
  const std::size_t box = svg.find("viewBox=\"");
  // Reads the four view box numbers after the 9 characters of viewBox=".
  std::istringstream numbers(svg.substr(box + 9));
  double x = 0, y = 0, width = 0, height = 0;
  numbers >> x >> y >> width >> height;
  EXPECT_TRUE(has(svg, "width=\"" + svg::number(width / 20) + "mm\" height=\"" + svg::number(height / 20) + "mm\""));
}

TEST(SvgMarkup, NumbersAndEscapes) {
  // Four decimals at most with trailing zeros and point dropped, a tiny negative shown as 0 rather
  // than -0, and no exponent even for 1e20.
  EXPECT_EQ(svg::number(1.23456), "1.2346");
  EXPECT_EQ(svg::number(-0.00001), "0");
  EXPECT_EQ(svg::number(3.0), "3");
  EXPECT_EQ(svg::number(-250.5), "-250.5");
  EXPECT_EQ(svg::number(1e20), "100000000000000000000");
  EXPECT_EQ(svg::color(Color{255, 0, 171}), "#ff00ab");
  EXPECT_EQ(svg::escaped("a<b>&'\"c"), "a&lt;b&gt;&amp;&apos;&quot;c");
  // The control byte between the two characters is dropped, and the three trailing bytes, which
  // form no valid UTF-8, come out as three U+FFFD replacement characters.
  EXPECT_EQ(svg::escaped("鉄\x01筋\xff\xe3\x81"), "鉄筋\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace cad
