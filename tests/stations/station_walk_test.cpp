// The station walk: the first station, the steps over the elements, the three mark
// rows with their remainder tests, and the marks' places, pens and sizes.
#include "stations/station_walk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/polar.h"
#include "stations/element_reading.h"
#include "tests/stations/support/clothoid_drawing.h"
#include "tests/stations/support/drawn_marks.h"
#include "tests/stations/support/hosted_drawing.h"
#include "tests/stations/support/read_alignment.h"
#include "tests/stations/support/recording_run.h"
#include "tests/stations/support/settings_builder.h"

namespace sokuten {
namespace {

using testing::Every;
using testing::Given;
using testing::Off;
using testing::Settings;

constexpr double kF = 100;  // scale factor of the marks: 1:100

// Walks an alignment of the entities with these handles (picked in this order) and
// returns what was drawn.
struct Walked {
  testing::DrawnMarks marks;
  CoordinateList list;
};

Walked Walk(testing::HostedDrawing& h, const std::vector<cad::Handle>& picks,
            const RunSettings& settings) {
  const Alignment a = testing::ReadAlignment(h, picks);
  const std::size_t before = h.drawing.topLevel().size();
  Walked walked;
  StationWalk(h.host, settings, a, MarkSizes(kF), &walked.list);
  walked.marks = testing::MarksAfter(h.drawing, before);
  return walked;
}

std::vector<double> TickChainagesOnXAxis(const testing::DrawnMarks& marks) {
  std::vector<double> out;
  for (const cad::Line& l : marks.lines) out.push_back(std::round(testing::Middle(l).x));
  return out;
}

TEST(FirstStation, StartOrTheFirstMultipleOfTheStepBeyondIt) {
  EXPECT_EQ(0, FirstStation(0, 0, 20000));
  EXPECT_EQ(20000, FirstStation(12500, 12500, 20000));
  EXPECT_EQ(60000, FirstStation(40000, 40000, 20000));
  EXPECT_EQ(60000, FirstStation(3 * 20000, 0, 20000));  // N = 3, P = 0: the start itself
}

// The defaults on a line of 250 m: a tick every 20 m, a circle and a text every 100 m.
TEST(StationWalk, DefaultRows) {
  testing::HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {250000, 0});
  const Walked w = Walk(h, {line}, testing::DefaultSettings());
  EXPECT_EQ(13u, w.marks.lines.size());
  EXPECT_EQ((std::vector<std::string>{"NO.0", "NO.5", "NO.10"}), w.marks.textStrings());
  ASSERT_EQ(3u, w.marks.circles.size());
  EXPECT_EQ((cad::Point{0, 0}), w.marks.circles[0].centre);
  EXPECT_EQ(kF, w.marks.circles[0].radius);
  EXPECT_EQ((cad::Point{200000, 0}), w.marks.circles[2].centre);
  // Texts 2f to the left of the walk, turned along the normal, middle-left.
  const cad::ScalableText& five = w.marks.texts[1];
  EXPECT_NEAR(100000, five.at.x, 1e-9);
  EXPECT_EQ(2 * kF, five.at.y);
  EXPECT_EQ(90, five.angle);
  EXPECT_EQ(3, five.origin);
  // Tick bars 3f long across the line.
  EXPECT_NEAR(0, w.marks.lines[0].p1.x, 1e-9);
  EXPECT_EQ(1.5 * kF, w.marks.lines[0].p1.y);
  EXPECT_EQ(-1.5 * kF, w.marks.lines[0].p2.y);
  // Pens: green marks, yellow texts.
  EXPECT_EQ((cad::Color{0, 255, 0}), w.marks.circlePens[0].color);
  EXPECT_EQ((cad::Color{0, 255, 0}), w.marks.linePens[0].color);
  EXPECT_EQ((cad::Color{255, 255, 0}), w.marks.textPens[0].color);
}

TEST(StationWalk, RowsMarkOnlyWhereTheirSpacingMeetsTheStep) {
  struct Case {
    const char* what;
    RunSettings settings;
    std::vector<std::string> texts;
    std::size_t ticks;
  };
  const Case cases[] = {
      // Texts every 30 m on a 20 m step appear where both meet: every 60 m.
      {"texts 30 m, ticks every station",
       Settings(0, 0, 20, Given(30), Off(), Every(20)),
       {"NO.0", "NO.3", "NO.6", "NO.9", "NO.12"},
       13},
      // Texts at every station, ticks every 5 m: the step is 5 m.
      {"texts every station, ticks 5 m",
       Settings(0, 0, 20, Every(20), Off(), Given(5)),
       {"NO.0", "NO.1", "NO.2", "NO.3", "NO.4", "NO.5", "NO.6", "NO.7", "NO.8", "NO.9", "NO.10",
        "NO.11", "NO.12"},
       50},
      {"texts every 10 m",
       Settings(0, 0, 20, Given(10), Off(), Off()),
       {"NO.0",        "NO.0+10.000",  "NO.1",        "NO.1+10.000",  "NO.2",
        "NO.2+10.000", "NO.3",         "NO.3+10.000", "NO.4",         "NO.4+10.000",
        "NO.5",        "NO.5+10.000",  "NO.6",        "NO.6+10.000",  "NO.7",
        "NO.7+10.000", "NO.8",         "NO.8+10.000", "NO.9",         "NO.9+10.000",
        "NO.10",       "NO.10+10.000", "NO.11",       "NO.11+10.000", "NO.12"},
       0},
  };
  for (const Case& c : cases) {
    testing::HostedDrawing h;
    const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {250000, 0});
    const Walked w = Walk(h, {line}, c.settings);
    EXPECT_EQ(c.texts, w.marks.textStrings()) << c.what;
    EXPECT_EQ(c.ticks, w.marks.lines.size()) << c.what;
  }
}

TEST(StationWalk, FirstStationAfterAPlusDistance) {
  struct Case {
    double plus;
    std::vector<double> ticks;  // along the line, from its start
  };
  const Case cases[] = {
      {0, {0, 20000, 40000, 60000, 80000}},
      // Start 12.5 m: the first station is 20 m, 7.5 m along the line.
      {12.5, {7500, 27500, 47500, 67500, 87500}},
      // Start 40 m: the first station is 60 m, although 40 m is a multiple of the step.
      {40, {20000, 40000, 60000, 80000}},
  };
  for (const Case& c : cases) {
    testing::HostedDrawing h;
    const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {100000, 0});
    const Walked w = Walk(h, {line}, Settings(0, c.plus, 20, Off(), Off(), Every(20)));
    EXPECT_EQ(c.ticks, TickChainagesOnXAxis(w.marks)) << c.plus;
  }
}

// A station on the end of the alignment is not marked; one on a joint belongs to the
// later element: a line of 25 m then an arc, step 10 m: 0, 10, 20 on the line, 30 on
// the arc 5 m in.
TEST(StationWalk, StationsOverTheJointOfALineAndAnArc) {
  testing::HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {25000, 0});
  // Arc of radius 20 m from 270° to 0° about (25000, 20000): starts at the line's end.
  const cad::Handle arc = testing::AddArc(h.drawing, {25000, 20000}, 20000, 270, 0);
  const Walked w = Walk(h, {line, arc}, Settings(0, 0, 10, Off(), Off(), Every(10)));
  ASSERT_EQ(6u, w.marks.lines.size());  // 0 … 50; the arc is 31.4 m long, ends at 56.4 m
  const std::vector<double> ticks = TickChainagesOnXAxis(w.marks);
  EXPECT_EQ((std::vector<double>{0, 10000, 20000}),
            (std::vector<double>(ticks.begin(), ticks.begin() + 3)));
  const double turned = 5000.0 / 20000 * 180 / 3.14159265358979;  // degrees at s = 5 m
  const cad::Point onArc = testing::Middle(w.marks.lines[3]);
  EXPECT_NEAR(25000 + 20000 * std::cos((270 + turned) * 3.14159265358979 / 180), onArc.x, 1e-6);
  EXPECT_NEAR(20000 + 20000 * std::sin((270 + turned) * 3.14159265358979 / 180), onArc.y, 1e-6);
  ASSERT_EQ(6u, w.list.rows().size());
  EXPECT_EQ(30000, w.list.rows()[3].chainage);
}

TEST(StationWalk, NoMarkAtTheAlignmentsEnd) {
  testing::HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {100000, 0});
  const Walked w = Walk(h, {line}, Settings(0, 0, 20, Every(20), Off(), Off()));
  EXPECT_EQ((std::vector<std::string>{"NO.0", "NO.1", "NO.2", "NO.3", "NO.4"}),
            w.marks.textStrings());
}

// Walked reversed, the stations are measured from the line's second point and the
// texts stand on the right of its own direction; an arc walked counterclockwise has
// its texts on the centre side, walked clockwise outside.
TEST(StationWalk, TextsOnTheLeftOfTheWalkingDirection) {
  testing::HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {40000, 0}, {0, 0});
  const cad::Handle arc = testing::AddArc(h.drawing, {40000, 10000}, 10000, 270, 90);
  const cad::Handle back = testing::AddArc(h.drawing, {40000, 30000}, 10000, 90, 270);
  const Walked w = Walk(h, {line, arc, back}, Settings(0, 0, 10, Every(10), Off(), Off()));
  // Line (0,0)→(40000,0) walked from its second point... the user picked it first, the
  // arc joins at (40000, 0), so the line is walked reversed: towards +x, texts above.
  ASSERT_GE(w.marks.texts.size(), 6u);
  EXPECT_NEAR(0, w.marks.texts[0].at.x, 1e-9);
  EXPECT_EQ(2 * kF, w.marks.texts[0].at.y);
  // On the counterclockwise arc at 10 m in (57.3° from 270°): the text lies inside.
  const cad::ScalableText& inside = w.marks.texts[5];
  EXPECT_LT(std::hypot(inside.at.x - 40000, inside.at.y - 10000), 10000);
  // On the clockwise arc: outside.
  const cad::ScalableText& outside = w.marks.texts.back();
  EXPECT_GT(std::hypot(outside.at.x - 40000, outside.at.y - 30000), 10000);
}

TEST(StationWalk, HostCallsOfOneStation) {
  testing::RecordingRun r;
  const cad::Handle line = testing::AddLine(r.drawing, {0, 0}, {10000, 0});
  Alignment a;
  a.append(ReadElement(r.host, r.host.positionOf(line), 3).element);
  r.calls.clear();
  StationWalk(r.doc, Settings(0, 0, 20, Every(20), Every(20), Every(20)), a, MarkSizes(10),
              nullptr);
  using testing::Num;
  // The text 2f and the tick bar 1.5f either side along the normal, 90°.
  const std::string text = Num(cad::PolarX(0, 90, 20)) + ", " + Num(cad::PolarY(0, 90, 20));
  const std::string tick = Num(cad::PolarX(0, 90, 15)) + ", " + Num(cad::PolarY(0, 90, 15)) + ", " +
                           Num(cad::PolarX(0, 270, 15)) + ", " + Num(cad::PolarY(0, 270, 15));
  EXPECT_EQ(testing::Lines({
                "setmodalpencolor(0, 255, 0)",
                "addcircle(0, 0, 10) -> #2",
                "setmodalpencolor(255, 255, 0)",
                "addscalabletext(\"NO.0\", " + text + ", 90, 3) -> #3",
                "setmodalpencolor(0, 255, 0)",
                "addline(" + tick + ") -> #4",
            }),
            testing::Lines(r.calls));
}

}  // namespace
}  // namespace sokuten
