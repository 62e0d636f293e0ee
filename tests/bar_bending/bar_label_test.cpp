// The label's texts and where they go about the circle centre.
#include "bar_bending/bar_label.h"

#include <gtest/gtest.h>

#include "tests/bar_bending/hosted_run.h"

namespace pellick {
namespace {

using cad::testing::Num;

using cad::Point;

// Sets only the two numbers, with a fixed count, diameter and length, so the description is always
// "425 - D13 X 10000". The symbol keeps its default.
BarRecord Bar(std::int16_t number1, std::int16_t number2) {
  BarRecord r;
  r.number1 = number1;
  r.number2 = number2;
  r.count = 425;
  r.diameter = "D13";
  r.length = 10000;
  return r;
}

// The mark adds "-" and number2 only when number2 is nonzero. The description is count, " - ",
// diameter, " X ", length.
TEST(LabelTexts, MarkAndDescription) {
  EXPECT_EQ("12", MarkText(Bar(12, 0)));
  EXPECT_EQ("12-4", MarkText(Bar(12, 4)));
  EXPECT_EQ("425 - D13 X 10000", DescriptionText(Bar(12, 0)));
}

// The symbol and mark offsets are picked by the mark's character count and multiplied by s. One
// character puts the symbol at (-2.8, -1.74) and the mark at (2.1, -2.6). Two characters move them
// to -3.3 and 2.9. Three or four raise the symbol to -0.54 and move the mark to 3.2. Five leave
// both on the centre itself.
TEST(LayOutLabel, SymbolAndMarkByTheLengthOfTheMark) {
  struct Case {
    std::int16_t number1, number2;
    double s;
    Point symbol, mark;
  } cases[] = {
      {1, 0, 1, {-2.8, -1.74}, {2.1, -2.6}},          // 1 character
      {12, 0, 1, {-3.3, -1.74}, {2.9, -2.6}},         // 2
      {123, 0, 1, {-2.8, -0.54}, {3.2, -2.6}},        // 3
      {12, 4, 1, {-2.8, -0.54}, {3.2, -2.6}},         // 4: "12-4"
      {123, 4, 1, {0, 0}, {0, 0}},                    // 5: on the centre
      {1, 0, 50, {-2.8 * 50, -1.74 * 50}, {2.1 * 50, -2.6 * 50}},
      {12, 4, 20, {-2.8 * 20, -0.54 * 20}, {3.2 * 20, -2.6 * 20}},
  };
  for (const Case& c : cases) {
    const LabelLayout l = LayOutLabel(Bar(c.number1, c.number2), {0, 0}, c.s);
    const std::string name = MarkText(Bar(c.number1, c.number2)) + " s " + std::to_string(c.s);
    EXPECT_EQ(c.symbol, l.symbol.at) << name;
    EXPECT_EQ(c.mark, l.mark.at) << name;
    // The origins and sizes are the same for every mark length and every s. The symbol uses origin
    // 0 and size 3.5, the mark origin 2 and size 2.5.
    EXPECT_EQ(0, l.symbol.origin);
    EXPECT_EQ(3.5, l.symbol.size);
    EXPECT_EQ(2, l.mark.origin);
    EXPECT_EQ(2.5, l.mark.size);
  }
}

// Every offset is multiplied by s = 20 and added to the centre. The description starts at x = 1000
// + 6.3 * 20 = 1126. The average moves on by 17 * 3.5 * 0.5 * 20 = 595, to 1721, on the same line.
TEST(LayOutLabel, AboutTheCentreWithSecondSymbolDescriptionAndAverage) {
  BarRecord r = Bar(1, 0);
  r.symbol = "S";
  r.symbol2 = "R";
  r.average = true;
  const LabelLayout l = LayOutLabel(r, {1000, 2000}, 20);
  EXPECT_EQ("S", l.symbol.text);
  EXPECT_EQ((Point{1000 - 2.8 * 20, 2000 - 1.74 * 20}), l.symbol.at);
  ASSERT_TRUE(l.symbol2.has_value());
  EXPECT_EQ("R", l.symbol2->text);
  // The second symbol sits above the mark at (2.1, 0.64) times s, with the mark's origin and size.
  EXPECT_EQ((Point{1000 + 2.1 * 20, 2000 + 0.64 * 20}), l.symbol2->at);
  EXPECT_EQ(2, l.symbol2->origin);
  EXPECT_EQ(2.5, l.symbol2->size);
  EXPECT_EQ("1", l.mark.text);
  EXPECT_EQ((Point{1000 + 2.1 * 20, 2000 - 2.6 * 20}), l.mark.at);
  EXPECT_EQ("425 - D13 X 10000", l.description.text);
  EXPECT_EQ((Point{1000 + 6.3 * 20, 2000 - 3.5 * 20}), l.description.at);
  EXPECT_EQ(0, l.description.origin);
  ASSERT_TRUE(l.average.has_value());
  EXPECT_EQ(" (平均長)", l.average->text);
  // After the 17 characters of the description, half a text height each.
  EXPECT_EQ((Point{1000 + 6.3 * 20 + 17 * 3.5 * 0.5 * 20, 2000 - 3.5 * 20}), l.average->at);
  EXPECT_EQ(3.5, l.average->size);
}

// An empty second symbol and a false average produce no optional texts at all.
TEST(LayOutLabel, NoSecondSymbolOrAverageWhenTheRecordHasNone) {
  const LabelLayout l = LayOutLabel(Bar(3, 0), {0, 0}, 1);
  EXPECT_FALSE(l.symbol2.has_value());
  EXPECT_FALSE(l.average.has_value());
}

// Both label procedures start alike on the drawings below (scale 20, the text layer
// 6510 present, layer 0 current): the yellow pen, the scale, then the text layer.
std::vector<std::string> LabelSetUp() {
  // These are the calls made before drawing: a yellow pen of style 0 and width 2, then the scale
  // 20/1 as s. The current layer 0 is saved, then layer 6510 is looked up and made current. Each
  // procedure's last call restores layer 0.
  return {"setmodalpencolor(255, 255, 0)", "setmodalpenstyle(0)", "setmodalpenwidth(2)",
          "GetScale() -> 20/1", "getsysmodallayer() -> 0", "getlayerdata(6510) -> \"D-MTR-TXT\"",
          "setmodallayer(6510)"};
}

// A label with every text, refused twice: the host calls in order. The description
// "425 - Ｄ13 X 1680" has 16 characters (18 bytes); the average text follows it.
TEST(PlaceLabel, HostCallsInOrderWithTheTurnsAndTheAverageText) {
  // The script accepts the placement prompt, picks (100, 200), answers no twice and then yes. Each
  // no makes the box return 7.
  cad::Drawing d;
  d.scaleA = 20;
  d.layers[0] = {"0", {}, 0, 1};
  d.layers[6510] = {"D-MTR-TXT", {}, 20, 1};
  const std::string ask = "この位置でよいですか？";
  testing::HostedRun hosted(d, "ok \"配置点(左下)を指定してください。\"\npoint 100,200\n"
                               "no \"" + ask + "\"\nno \"" + ask + "\"\nyes \"" + ask + "\"\n");
  BarRecord& r = hosted.run().record;
  // The full-width Ｄ makes the description 16 characters but 18 bytes. The average offset counts
  // characters: 306 + 16 * 3.5 * 0.5 * 20 = 866. The four-character mark "12-4" puts the symbol on
  // the raised row.
  r = {"S", 12, 4, 425, "Ｄ13", 1680, true, "R", 0};
  PlaceLabel(hosted.run());

  // The picked point is the circle's lower-left corner: centre (180, 280), radius 4 s.
  const double cx = 180, cy = 280, s = 20;
  // Each text costs three calls: set its size, add it at angle 0 with its origin to get the next
  // handle, and select it.
  const auto text = [](const std::string& content, double size, double x, double y, int origin,
                       int handle) {
    const std::string at = "#" + std::to_string(handle);
    return std::vector<std::string>{
        "setmodalfixedtextsize(" + Num(size) + ", " + Num(size) + ", 0, 0)",
        "addfixedtext(\"" + content + "\", " + Num(x) + ", " + Num(y) + ", 0, " +
            std::to_string(origin) + ") -> " + at,
        "selectat(" + at + ", true)"};
  };
  std::vector<std::string> expected = LabelSetUp();
  expected.insert(expected.end(),
                  {"box(4096, [配置点] 配置点(左下)を指定してください。) -> 1", "clearcursorpoint()",
                   "getcursorpoint(true) -> 1", "clearcursorpoint()",
                   "addcircle(180, 280, 80) -> #1", "selectat(#1, true)"});
  for (const auto& lines : {text("S", 3.5, cx + -2.8 * s, cy + -0.54 * s, 0, 2),
                            text("R", 2.5, cx + 2.1 * s, cy + 0.64 * s, 2, 3),
                            text("12-4", 2.5, cx + 3.2 * s, cy + -2.6 * s, 2, 4),
                            text("425 - Ｄ13 X 1680", 3.5, cx + 6.3 * s, cy - 3.5 * s, 0, 5),
                            text(" (平均長)", 3.5, cx + 6.3 * s + 16.0 * 3.5 * 0.5 * s, cy - 3.5 * s, 0, 6)}) {
    expected.insert(expected.end(), lines.begin(), lines.end());
  }
  // The first refusal turns the five texts (handles 2 to 6) by 90 about the centre, and the second
  // by 270. The circle (#1) is never turned.
  for (const char* angle : {"90", "270"}) {
    expected.push_back("box(4100, [加工図] " + ask + ") -> 7");
    for (int h = 2; h <= 6; ++h) {
      const std::string at = "#" + std::to_string(h);
      expected.push_back("rotateat(" + at + ", 180, 280, " + angle + ") -> " + at);
    }
  }
  // Box result 6 is the yes that ends the loop, after which the saved layer comes back.
  expected.push_back("box(4100, [加工図] " + ask + ") -> 6");
  expected.push_back("setmodallayer(0)");
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()));
  // The circle and all five texts stay selected.
  EXPECT_EQ((std::vector<cad::Handle>{1, 2, 3, 4, 5, 6}), hosted.Selected());
}

// The rewrite finds the centre on the yellow circle whose radius has the integer part
// of 4 s, lists the yellow texts, deletes them in list order, writes the new texts in
// the order mark, symbol, second symbol, description, average, and turns them as the
// first listed text was.
TEST(RewriteLabel, HostCallsInOrder) {
  // The radius 80.7 has integer part 80 = 4 * 20, so circle #52 gives the centre. Circle #53 is
  // yellow but has the wrong radius. Circle #54 is white, so its geometry is never read.
  const cad::Pen yellow{{255, 255, 0}, 2, 0};
  const cad::Pen white{};
  cad::Drawing d;
  d.scaleA = 20;
  d.layers[0] = {"0", {}, 0, 1};
  d.layers[6510] = {"D-MTR-TXT", {}, 20, 1};
  d.add({50, 0, white, cad::Group{}});
  d.addToGroup(50, {51, 0, {{255, 0, 0}, 2, 0}, cad::Line{{0, 0}, {900, 0}}});
  d.addToGroup(50, {52, 0, yellow, cad::Circle{{1000, 2000}, 80.7}});
  d.addToGroup(50, {53, 0, yellow, cad::Circle{{0, 0}, 60}});
  d.addToGroup(50, {54, 0, white, cad::Circle{{5, 5}, 80}});
  d.addToGroup(50, {55, 0, yellow, cad::FixedText{"S", {900, 1900}, 90, 0, {}}});
  d.addToGroup(50, {56, 0, white, cad::FixedText{"note", {0, 0}, 0, 0, {}}});
  d.addToGroup(50, {57, 0, yellow, cad::FixedText{"7", {1100, 1900}, 0, 2, {}}});
  testing::HostedRun hosted(d, "");
  hosted.run().record = {"K", 7, 0, 5, "D19", 2500, true, "L", 0};
  RewriteLabel(hosted.run(), hosted.host().positionOf(50));

  const double cx = 1000, cy = 2000, s = 20;
  std::vector<std::string> expected = LabelSetUp();
  // The walk goes from the head to the tail of group 50. Lines (kind 1) are skipped without
  // reading the pen. Circles (kind 2) get their geometry read only when yellow. Texts (kind 32)
  // have their pen read. Only the first yellow text, #55, is read with getfixedtext, for its angle
  // 90. Both yellow texts are removed and the white note stays.
  expected.insert(expected.end(), {
      "selectall(false)", "getgroupheadposition(#50) -> #51", "getgrouptailposition(#50) -> #57",
      "getgroupnextposition(#50, #51) -> #52", "getkind(#51) -> 1",
      "getgroupnextposition(#50, #52) -> #53", "getkind(#52) -> 2",
      "getpencolor(#52)", "getcircle(#52)",
      "getgroupnextposition(#50, #53) -> #54", "getkind(#53) -> 2",
      "getpencolor(#53)", "getcircle(#53)",
      "getgroupnextposition(#50, #54) -> #55", "getkind(#54) -> 2", "getpencolor(#54)",
      "getgroupnextposition(#50, #55) -> #56", "getkind(#55) -> 32", "getpencolor(#55)",
      "getgroupnextposition(#50, #56) -> #57", "getkind(#56) -> 32", "getpencolor(#56)",
      "getkind(#57) -> 32", "getpencolor(#57)",
      "getfixedtext(#55)", "removeat(#55)", "removeat(#57)"});
  // The one-character mark "7" keeps the symbol at (-2.8, -1.74). "5 - D19 X 2500" has 14
  // characters, so the average is 14 * 3.5 * 0.5 * 20 = 490 past the description's start.
  const struct {
    const char* content;
    double size, x, y;
    int origin;
  } texts[] = {{"7", 2.5, cx + 2.1 * s, cy + -2.6 * s, 2},
               {"K", 3.5, cx + -2.8 * s, cy + -1.74 * s, 0},
               {"L", 2.5, cx + 2.1 * s, cy + 0.64 * s, 2},
               {"5 - D19 X 2500", 3.5, cx + 6.3 * s, cy - 3.5 * s, 0},
               {" (平均長)", 3.5, cx + 6.3 * s + 14.0 * 3.5 * 0.5 * s, cy - 3.5 * s, 0}};
  // The new texts go into the group as handles 58 to 62, in the order mark, symbol, second symbol,
  // description, average.
  cad::Handle next = 58;
  for (const auto& t : texts) {
    const std::string at = "#" + std::to_string(next++);
    expected.push_back("setmodalfixedtextsize(" + Num(t.size) + ", " + Num(t.size) + ", 0, 0)");
    expected.push_back("addgroupfixedtext(#50, \"" + std::string(t.content) + "\", " + Num(t.x) +
                       ", " + Num(t.y) + ", 0, " + std::to_string(t.origin) + ") -> " + at);
    expected.push_back("selectat(" + at + ", true)");
  }
  // The turns happen only after all five are written, each by the old text's 90 about (1000,
  // 2000).
  for (cad::Handle h = 58; h < next; ++h) {
    const std::string at = "#" + std::to_string(h);
    expected.push_back("rotateat(" + at + ", 1000, 2000, 90) -> " + at);
  }
  expected.insert(expected.end(), {"redraw()", "setmodallayer(0)"});
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()));
  // selectall(false) ran first, so only the five new texts are selected, not the circle.
  EXPECT_EQ((std::vector<cad::Handle>{58, 59, 60, 61, 62}), hosted.Selected());
}

}  // namespace
}  // namespace pellick
