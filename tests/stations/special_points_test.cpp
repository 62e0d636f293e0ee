// Special points: the label sequences with their IP numbers, points and normals, and
// the two drawing styles.
#include "stations/special_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"
#include "tests/stations/support/drawn_marks.h"
#include "tests/stations/support/example_alignment.h"
#include "tests/stations/support/read_alignment.h"
#include "tests/stations/support/settings_builder.h"

namespace sokuten {
namespace {

using testing::HostedDrawing;

constexpr double kF = 1000;  // 1:1000

std::vector<std::string> Labels(const std::vector<SpecialPoint>& points) {
  std::vector<std::string> out;
  for (const SpecialPoint& p : points) out.push_back(p.label);
  return out;
}

RunSettings WithStart(double plusMetres, int firstIp) {
  RunSettings s = testing::DefaultSettings();
  s.plus = plusMetres * 1000;
  s.firstIpNumber = firstIp;
  s.specialPoints = true;
  return s;
}

// Records of the given kinds, joined end to end along +x (only the kinds and the
// lengths matter to the labels).
Alignment OfKinds(std::initializer_list<ElementKind> kinds) {
  Alignment a;
  for (ElementKind kind : kinds) {
    AlignmentElement e;
    e.kind = kind;
    e.length = 10000;
    e.radius = 20000;
    e.parameterA = 20000;
    a.append(e);
  }
  return a;
}

constexpr ElementKind L = ElementKind::kLine;
constexpr ElementKind A = ElementKind::kArc;
constexpr ElementKind K = ElementKind::kClothoid;

TEST(SpecialPoints, LabelSequences) {
  struct Case {
    const char* what;
    Alignment alignment;
    double plus;
    int firstIp;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"line-arc-arc-line, first IP 3",
       OfKinds({L, A, A, L}),
       0,
       3,
       {"BC.3", "SP.3", "EC.3/BC.4", "SP.4", "EC.4", "EP."}},
      {"a simple curve", OfKinds({L, A, L}), 0, 1, {"BC.1", "SP.1", "EC.1", "EP."}},
      {"line-arc ends with EP., not EC.1", OfKinds({L, A}), 0, 1, {"BC.1", "SP.1", "EP."}},
      {"starting with an arc, P = 0", OfKinds({A, L}), 0, 1, {"SP.1", "EC.1", "EP."}},
      {"starting with an arc, P = 12.5 m",
       OfKinds({A, L}),
       12.5,
       1,
       {"BP.", "SP.1", "EC.1", "EP."}},
      {"a line with a plus distance", OfKinds({L}), 12.5, 1, {"BP.", "EP."}},
      {"starting with a clothoid, P = 5 m", OfKinds({K, A, L}), 5, 1, {"BP.", "KE1-1", "EP."}},
      // An arc entered from a clothoid and followed by an arc: the next begin label
      // stands alone, "BC.2", not "/BC.2".
      {"clothoid-arc-arc",
       OfKinds({L, K, A, A, L}),
       0,
       1,
       {"KA1-1", "KE1-1", "BC.2", "SP.2", "EC.2", "EP."}},
      {"two curve runs",
       OfKinds({L, A, L, A, A, L}),
       0,
       7,
       {"BC.7", "SP.7", "EC.7", "BC.8", "SP.8", "EC.8/BC.9", "SP.9", "EC.9", "EP."}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.labels, Labels(SpecialPoints(c.alignment, WithStart(c.plus, c.firstIp)))) << c.what;
  }
}

struct Example {
  HostedDrawing h{testing::MakeExampleAlignment().drawing};
  testing::ExampleAlignment ex = testing::MakeExampleAlignment();
  Alignment alignment = testing::ReadAlignment(
      h, {ex.line1, ex.clothoid1, ex.arc1, ex.clothoid2, ex.line2, ex.arc2, ex.line3});
};

// line–clothoid–arc–clothoid–line–arc–line, first IP 1: the arc between the clothoids
// gets no label; the second clothoid is walked towards its origin.
TEST(SpecialPoints, ClothoidCurveThenSimpleCurve) {
  Example e;
  const Alignment& a = e.alignment;
  ASSERT_EQ(7, a.count());
  EXPECT_TRUE(a[4].reversed);
  EXPECT_TRUE(a[5].reversed);
  EXPECT_TRUE(a[6].reversed);
  const std::vector<SpecialPoint> points = SpecialPoints(a, WithStart(0, 1));
  EXPECT_EQ(
      (std::vector<std::string>{"KA1-1", "KE1-1", "KE1-2", "KA1-2", "BC.2", "SP.2", "EC.2", "EP."}),
      Labels(points));
  const std::vector<double> starts = ElementStartChainages(a, 0);
  const double tau = cad::ClothoidTau(40000, 20000);
  // KA1-1 at the first clothoid's origin, normal square to the east-going line.
  EXPECT_EQ((cad::Point{50000, 0}), (cad::Point{points[0].point.x, points[0].point.y}));
  EXPECT_NEAR(90, points[0].point.normal, 1e-9);
  EXPECT_EQ(starts[2], points[0].chainage);
  // KE1-1 at its far end, normal square to the tangent there.
  EXPECT_NEAR(tau + 90, points[1].point.normal, 1e-9);
  EXPECT_EQ(starts[3], points[1].chainage);
  // KE1-2 entering the second clothoid at its far end, KA1-2 at its origin; both
  // normals on the left of the walk (the walk runs towards the origin).
  EXPECT_EQ(LabelPlace::kEntry, points[2].place);
  EXPECT_NEAR(160 - tau, cad::wrapDegrees(points[2].point.normal), 1e-9);
  EXPECT_NEAR(160, cad::wrapDegrees(points[3].point.normal), 1e-9);
  EXPECT_EQ(starts[4], points[2].chainage);
  EXPECT_EQ(starts[5], points[3].chainage);
  // The simple curve is walked clockwise: BC.2 and EC.2 with normals pointing away
  // from the centre, SP.2 half way.
  const AlignmentElement& arc = a[6];
  EXPECT_NEAR(arc.x2, points[4].point.x, 1e-9);
  EXPECT_NEAR(arc.endAngle, points[4].point.normal, 1e-9);
  EXPECT_NEAR(arc.endAngle - 25, points[5].point.normal, 1e-9);
  EXPECT_NEAR(starts[6] + arc.length / 2, points[5].chainage, 1e-9);
  EXPECT_NEAR(arc.startAngle, points[6].point.normal, 1e-9);
  EXPECT_EQ(starts[8], points[7].chainage);
}

std::size_t Drawn(HostedDrawing& h, const Alignment& a, const RunSettings& s,
                  testing::DrawnMarks& marks, CoordinateList* list = nullptr) {
  const std::size_t before = h.drawing.topLevel().size();
  SpecialPointPass(h.host, s, a, MarkSizes(kF), list);
  marks = testing::MarksAfter(h.drawing, before);
  return h.drawing.topLevel().size() - before;
}

TEST(SpecialPointPass, StationStyleCirclesAndBareLabelsSPIncluded) {
  Example e;
  RunSettings s = WithStart(0, 1);
  s.style = SpecialPointStyle::kStation;
  testing::DrawnMarks marks;
  Drawn(e.h, e.alignment, s, marks);
  EXPECT_EQ(
      (std::vector<std::string>{"KA1-1", "KE1-1", "KE1-2", "KA1-2", "BC.2", "SP.2", "EC.2", "EP."}),
      marks.textStrings());
  ASSERT_EQ(8u, marks.circles.size());
  EXPECT_EQ((cad::Point{50000, 0}), marks.circles[0].centre);
  EXPECT_EQ(kF, marks.circles[0].radius);
  const cad::ScalableText& ka = marks.texts[0];
  EXPECT_NEAR(50000, ka.at.x, 1e-9);
  EXPECT_NEAR(2 * kF, ka.at.y, 1e-9);
  EXPECT_NEAR(90, ka.angle, 1e-9);
  EXPECT_EQ(3, ka.origin);
  EXPECT_EQ((cad::Color{255, 255, 0}), marks.textPens[0].color);
  EXPECT_EQ((cad::Color{0, 255, 0}), marks.circlePens[0].color);
}

TEST(SpecialPointPass, FlagStyleLeadersWithStationAndLabelNeverSP) {
  Example e;
  RunSettings s = WithStart(0, 1);
  s.style = SpecialPointStyle::kFlag;
  testing::DrawnMarks marks;
  CoordinateList list;
  Drawn(e.h, e.alignment, s, marks, &list);
  const std::vector<std::string> texts = marks.textStrings();
  ASSERT_EQ(7u, texts.size());
  for (const std::string& t : texts) EXPECT_EQ(std::string::npos, t.find("SP.")) << t;
  EXPECT_EQ("NO.2+10.000 KA1-1", texts[0]);
  EXPECT_EQ("NO.3+10.000 KE1-1", texts[1]);
  EXPECT_TRUE(marks.circles.empty());
  // Leaders 100f long along the normal, texts at their ends: 8 at an entry, 2 at an exit.
  const cad::Line& leader = marks.lines[0];
  EXPECT_EQ((cad::Point{50000, 0}), leader.p1);
  EXPECT_NEAR(100 * kF, leader.p2.y, 1e-9);
  EXPECT_EQ(leader.p2, marks.texts[0].at);
  EXPECT_EQ(8, marks.texts[0].origin);
  EXPECT_EQ(2, marks.texts[1].origin);
  EXPECT_EQ((cad::Color{0, 255, 0}), marks.linePens[0].color);
  // The list carries the flag texts.
  ASSERT_EQ(7u, list.rows().size());
  EXPECT_EQ("NO.2+10.000 KA1-1", list.rows()[0].label);
}

// A single line from 12.5 m: the start reads NO.0+12.500 BP. at the end of its leader.
TEST(SpecialPointPass, FlagOfTheBeginPoint) {
  HostedDrawing h;
  const cad::Handle line = testing::AddLine(h.drawing, {0, 0}, {0, 50000});
  const Alignment a = testing::ReadAlignment(h, {line});
  testing::DrawnMarks marks;
  Drawn(h, a, WithStart(12.5, 1), marks);
  EXPECT_EQ((std::vector<std::string>{"NO.0+12.500 BP.", "NO.3+2.500 EP."}), marks.textStrings());
  ASSERT_EQ(2u, marks.lines.size());
  EXPECT_EQ((cad::Point{0, 0}), marks.lines[0].p1);
  EXPECT_NEAR(-100 * kF, marks.lines[0].p2.x, 1e-9);  // left of a walk towards +y
  EXPECT_NEAR(0, marks.lines[0].p2.y, 1e-6);
  EXPECT_EQ(180, marks.texts[0].angle);
}

}  // namespace
}  // namespace sokuten
