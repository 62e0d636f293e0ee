// Measuring a selected bar shape: element lengths, the cleaning of the selection,
// and the total rounded up to a multiple of 10 that the dialog offers.
#include "bar_bending/element_length.h"

#include <gtest/gtest.h>

#include "bar_bending/measure_selection.h"
#include "bar_bending/pellick_texts.h"
#include "tests/bar_bending/hosted_run.h"

namespace pellick {
namespace {

using cad::Arc;
using cad::Circle;
using cad::Drawing;
using cad::Entity;
using cad::Line;
using cad::Pen;

const Pen kWhite{};

TEST(ElementLength, LinesCirclesAndArcs) {
  EXPECT_DOUBLE_EQ(1234.4, LineLength(0, 0, 1234.4, 0));
  EXPECT_EQ(5.0, LineLength(1, 1, 4, 5));
  // r × 2 × pi with the suite's pi literal.
  EXPECT_EQ(50 * 2 * 3.14159265358979, CircleLength(50));
  // A quarter: |e − s| × c / 360 with c = 2 × r × pi.
  EXPECT_EQ(90 * (2 * 100 * 3.14159265358979) / 360, ArcLength(100, 0, 90));
  // Through 0°: 270 → 90 is half the circle, and equal angles the whole circle.
  EXPECT_DOUBLE_EQ(100 * 3.14159265358979, ArcLength(100, 270, 90));
  EXPECT_EQ(2 * 100 * 3.14159265358979, ArcLength(100, 45, 45));
}

TEST(ElementLength, RoundsUpToAMultipleOfTen) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 0}, {1, 10}, {1230, 1230}, {1231, 1240}, {1001, 1010}, {1239, 1240}, {40001, 40010}};
  for (const auto& [total, rounded] : cases) EXPECT_EQ(rounded, RoundUpToTen(total)) << total;
}

// The dialog's length field after measuring the entities selected by `selection`.
struct Measured {
  std::string length;
  std::vector<cad::Handle> stillSelected;
  std::string transcript;
};

Measured Measure(Drawing& d, const std::string& selection, const std::string& answers = "") {
  testing::HostedRun hosted(d, selection + "\n" + answers);
  hosted.Select();
  MeasureSelection(hosted.run());
  return {hosted.run().barData(kLengthField).text(), hosted.Selected(), hosted.transcript()};
}

TEST(MeasureSelection, OffersTheRoundedTotalOfTheRoundedElementLengths) {
  struct Case {
    const char* name;
    std::vector<cad::Shape> shapes;
    const char* length;
  } cases[] = {
      {"one line 1234.4", {Line{{0, 0}, {1234.4, 0}}}, "1240"},
      {"one line 1230", {Line{{0, 0}, {0, 1230}}}, "1230"},
      // 601 + 400 = 1001, not the 1000 of the exact sum.
      {"600.5 + 399.5", {Line{{0, 0}, {600.5, 0}}, Line{{600.5, 0}, {1000, 0}}}, "1010"},
      {"quarter arc r 100 adds 157", {Arc{{0, 0}, 100, 0, 90}}, "160"},
      {"arc 270 to 90 is half the circle, 314", {Arc{{0, 0}, 100, 270, 90}}, "320"},
      {"circle r 50 adds 314", {Circle{{0, 0}, 50}}, "320"},
      {"line 1000 and quarter arc", {Line{{0, 0}, {1000, 0}}, Arc{{0, 0}, 100, 0, 90}}, "1160"},
  };
  for (const Case& c : cases) {
    Drawing d;
    std::string selection = "select";
    for (const cad::Shape& shape : c.shapes) {
      selection += " #" + std::to_string(d.add(Entity{0, 0, kWhite, shape}));
    }
    const Measured m = Measure(d, selection);
    EXPECT_EQ(c.length, m.length) << c.name;
    EXPECT_EQ(c.shapes.size(), m.stillSelected.size()) << c.name;
  }
}

// Every kind that is no part of a bar shape leaves the selection (the group with its
// message); the members are visited from the head, in selection order, each one's
// successor taken before it is handled.
TEST(MeasureSelection, VisitsInSelectionOrderAndDropsEveryKindWithoutLength) {
  Drawing d;
  d.add({1, 0, kWhite, Line{{0, 0}, {1234.4, 0}}});
  d.add({2, 0, kWhite, cad::FixedText{"D13", {0, 10}, 0, 0, {}}});
  d.add({3, 0, kWhite, cad::Group{}});
  d.addToGroup(3, {4, 0, kWhite, Line{{0, 50}, {500, 50}}});
  d.add({5, 0, kWhite, cad::Polyline{{{0, 0}, {10, 10}}, 0}});
  d.add({6, 0, kWhite, cad::Arrow{{0, 0}, {10, 10}, 1}});
  d.add({7, 0, kWhite, cad::LinearDimension{{0, 0}, {10, 0}, {0, 5}, 0, "10"}});
  d.add({8, 0, kWhite, cad::ScalableText{"note", {0, 0}, 0, 0, {}}});
  d.add({9, 0, kWhite, cad::ArcDimension{{0, 0}, {10, 0}, {0, 10}, 10, "15"}});
  d.add({10, 0, kWhite, cad::MarkSymbol{{0, 0}, 2}});
  testing::HostedRun hosted(d, "select #2 #3 #1 #5 #6 #7 #8 #9 #10\n"
                               "ok \"選択要素にグループが含まれています。\"\n");
  hosted.Select();
  MeasureSelection(hosted.run());
  EXPECT_EQ("1240", hosted.run().barData(kLengthField).text());
  EXPECT_EQ(std::vector<cad::Handle>{1}, hosted.Selected());
  std::vector<std::string> expected = {"getselectheadposition() -> #2",
                                       "getselecttailposition() -> #10",
                                       "getselectnextposition(#2) -> #3",
                                       "getkind(#2) -> 32",
                                       "selectat(#2, false)",
                                       "getselectnextposition(#3) -> #1",
                                       "getkind(#3) -> 1024",
                                       std::string("box(0, [] ") + kGroupInSelection + ") -> 1",
                                       "selectat(#3, false)",
                                       "getselectnextposition(#1) -> #5",
                                       "getkind(#1) -> 1",
                                       "getline(#1)"};
  // #5 to #9 with their kinds: polyline, arrow, dimension, scalable text, arc dimension.
  for (const auto& [h, kind] : {std::pair{5, 64}, {6, 8}, {7, 16}, {8, 128}, {9, 256}}) {
    const std::string at = "#" + std::to_string(h);
    expected.push_back("getselectnextposition(" + at + ") -> #" + std::to_string(h + 1));
    expected.push_back("getkind(" + at + ") -> " + std::to_string(kind));
    expected.push_back("selectat(" + at + ", false)");
  }
  expected.insert(expected.end(), {"getkind(#10) -> 512", "selectat(#10, false)"});
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(hosted.calls()));
}

// A line 1.8e12 units long lies within the drawing's bounds but its length fits no
// whole number of the host: told, left out like a group, the rest measured.
TEST(MeasureSelection, AnElementTooLongToMeasureIsToldAndLeftOut) {
  Drawing d;
  d.add({1, 0, kWhite, Line{{-9e11, 0}, {9e11, 0}}});
  d.add({2, 0, kWhite, Line{{0, 0}, {1234.4, 0}}});
  testing::HostedRun hosted(d, "select #1 #2\n"
                               "ok \"長さが 2147483647 以上の図形は鉄筋長に数えられないため、選択から外しました。\"\n");
  hosted.Select();
  MeasureSelection(hosted.run());
  EXPECT_EQ("1240", hosted.run().barData(kLengthField).text());
  EXPECT_EQ(std::vector<cad::Handle>{2}, hosted.Selected());
}

TEST(MeasureSelection, NothingMeasurableOffersZero) {
  Drawing d;
  d.add({1, 0, kWhite, cad::FixedText{"S1", {0, 10}, 0, 0, {}}});
  const Measured m = Measure(d, "select #1");
  EXPECT_EQ("0", m.length);
  EXPECT_TRUE(m.stillSelected.empty());
}

TEST(MeasureSelection, FillsTheNumberFieldsFromTheRecord) {
  Drawing d;
  d.add({1, 0, kWhite, Line{{0, 0}, {100, 0}}});
  testing::HostedRun hosted(d, "select #1\n");
  PellickRun& run = hosted.run();
  run.record.symbol = "K";
  run.record.number1 = 12;
  run.record.number2 = 4;
  run.record.welds = 2;
  run.record.symbol2 = "R";
  run.barData(kCountField).setText("7");
  hosted.Select();
  MeasureSelection(run);
  const std::pair<const char*, const char*> fields[] = {
      {kSymbolField, "K"}, {kNumber1Field, "12"}, {kNumber2Field, "4"}, {kLengthField, "100"},
      {kWeldsField, "2"},  {kSymbol2Field, "R"},  {kCountField, "7"},   {kDiameterField, "D13"}};
  for (const auto& [field, text] : fields) EXPECT_EQ(text, run.barData(field).text()) << field;
}

}  // namespace
}  // namespace pellick
