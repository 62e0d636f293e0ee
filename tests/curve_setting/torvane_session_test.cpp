// Torvane run end to end: two tangents in a drawing, a session script, the drawing
// afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/numbers/number_format.h"
#include "curve_setting/messages.h"
#include "curve_setting/torvane_program.h"
#include "tests/support/scripted_session.h"
#include "tests/support/transcript_order.h"

namespace torvane {
namespace {

using cad::Drawing;
using cad::Entity;
using cad::Point;

constexpr double kPi = 3.14159265358979;
// Drawn points agree to this many drawing units (a thousandth of a millimetre): pi is
// the truncated literal, so a quarter turn leaves about 1e-10 off the axes.
constexpr double kClose = 1e-6;
// 1e-6 m, the tolerance the clothoid ends must meet the arc to.
constexpr double kMicrometre = 1e-3;

const char* const kYes = "yes \"この図形でよいですか？\"\n";

// Paper scale 1000 (1:1000 in millimetres): line 1 (#1) runs along +x into the IP at
// the origin, line 2 (#2) up +y from it. #3 is a circle; #4 starts on the IP's
// vertical but 50 m above it; #5 runs straight on; #6 doubles back along line 1;
// #7 has no length; #8 turns right from the IP (down -y).
Drawing MakeDrawing() {
  Drawing d;
  d.scaleA = 1000;
  d.add({1, 0, {}, cad::Line{{-300000, 0}, {0, 0}}});
  d.add({2, 0, {}, cad::Line{{0, 0}, {0, 300000}}});
  d.add({3, 0, {}, cad::Circle{{50000, 50000}, 10000}});
  d.add({4, 0, {}, cad::Line{{0, 50000}, {100000, 60000}}});
  d.add({5, 0, {}, cad::Line{{0, 0}, {200000, 0}}});
  d.add({6, 0, {}, cad::Line{{0, 0}, {-100000, 0}}});
  d.add({7, 0, {}, cad::Line{{0, 0}, {0, 0}}});
  d.add({8, 0, {}, cad::Line{{0, 0}, {0, -300000}}});
  return d;
}

cad::testing::ScriptedRun RunTorvane(Drawing& d, const std::string& script) {
  return cad::testing::RunScripted(kProgram, TorvaneMain, &d, script);
}

using cad::testing::ExpectInOrder;

template <class Shape>
std::vector<const Entity*> All(const Drawing& d) {
  std::vector<const Entity*> out;
  for (cad::Handle h : d.topLevel()) {
    if (std::holds_alternative<Shape>(d.at(h).shape)) out.push_back(&d.at(h));
  }
  return out;
}

template <class Shape>
const Shape& As(const Entity* e) {
  return std::get<Shape>(e->shape);
}

void ExpectNear(Point expected, Point actual, double tolerance, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
  EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
}

Point OnCircle(Point centre, double r, double degrees) {
  return {centre.x + r * std::cos(degrees * kPi / 180), centre.y + r * std::sin(degrees * kPi / 180)};
}

// Whether two directions name the same angle (the host may keep arc angles in [0, 360)).
void ExpectSameDirection(double expected, double actual, const std::string& what) {
  const double d = std::remainder(expected - actual, 360.0);
  EXPECT_NEAR(0, d, 1e-9) << what << ": " << expected << " vs " << actual;
}

const cad::ScalableText* FindText(const Drawing& d, const std::string& text) {
  for (const Entity* e : All<cad::ScalableText>(d)) {
    if (As<cad::ScalableText>(e).text == text) return &As<cad::ScalableText>(e);
  }
  return nullptr;
}

double AttributeNumber(const cad::Group& group, const std::string& name) {
  for (const cad::Attribute& a : group.attributes) {
    if (a.name == name) return std::get<double>(a.value);
  }
  ADD_FAILURE() << "no attribute " << name;
  return 0;
}

std::vector<std::string> AttributeNames(const cad::Group& group) {
  std::vector<std::string> names;
  for (const cad::Attribute& a : group.attributes) names.push_back(a.name);
  return names;
}

const cad::Polyline& GroupPolyline(const Drawing& d, const Entity* group) {
  const cad::Group& g = As<cad::Group>(group);
  EXPECT_EQ(1u, g.members.size());
  return std::get<cad::Polyline>(d.at(g.members.front()).shape);
}

// ---------------------------------------------------------------- simple curve

// Picks lines #1 and #2, opens the circular-arc dialog and goes on with `rest`.
std::string SimpleCurveScript(const std::string& rest) {
  return std::string("touch #1\n") + kYes + "touch #2\n" + kYes + "click 次へ\n" + rest;
}

const std::string kSimpleCurveScript = SimpleCurveScript("type Text1 \"100\"\n"
                                                     "type Text2 \"5\"\n"
                                                     "click OK\n"
                                                     "ok \"表記入位置を指示してください\"\n"
                                                     "point 150000,150000\n");

TEST(TorvaneSimpleCurve, NinetyDegreesRadius100mAsInTheWorkedExample) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, kSimpleCurveScript);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;

  const auto arcs = All<cad::Arc>(d);
  ASSERT_EQ(1u, arcs.size());
  const cad::Arc& arc = As<cad::Arc>(arcs[0]);
  ExpectNear({-100000, 100000}, arc.centre, kClose, "centre");
  EXPECT_EQ(100000, arc.radius);
  ExpectSameDirection(-90, arc.startAngle, "start");
  ExpectSameDirection(0, arc.endAngle, "end");

  // Both tangents cut back to BC and EC, their far ends kept.
  const cad::Line& line1 = As<cad::Line>(&d.at(1));
  const cad::Line& line2 = As<cad::Line>(&d.at(2));
  EXPECT_EQ((Point{-300000, 0}), line1.p1);
  ExpectNear({-100000, 0}, line1.p2, kClose, "BC");
  ExpectNear({0, 100000}, line2.p1, kClose, "EC");
  EXPECT_EQ((Point{0, 300000}), line2.p2);

  // The element block at the picked point: circle of 11 paper mm, six texts 2.8 apart.
  const std::vector<std::string> texts{"IP.5",        "IA=90-00-00", "R = 100.000",
                                       "TL= 100.000", "CL= 157.080", "SL=  41.421"};
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const cad::ScalableText* t = nullptr;
    for (const Entity* e : All<cad::ScalableText>(d)) {
      const auto& text = As<cad::ScalableText>(e);
      if (text.text == texts[k] && text.at.x == 150000) t = &text;
    }
    ASSERT_NE(nullptr, t) << texts[k];
    EXPECT_NEAR(150000 + 400 + 5600 - 2800.0 * static_cast<double>(k), t->at.y, 1e-9) << texts[k];
    EXPECT_EQ(0, t->angle);
    EXPECT_EQ(1, t->origin);
    EXPECT_EQ((cad::TextSize{2000 * 1.3333333333333333, 2000, 0, 0}), t->size);
  }
  bool blockCircle = false, ipCircle = false;
  for (const Entity* e : All<cad::Circle>(d)) {
    const auto& c = As<cad::Circle>(e);
    if (c.centre == Point{150000, 150000} && c.radius == 11000) blockCircle = true;
    if (c.centre == Point{0, 0} && c.radius == 1000) ipCircle = e->pen == cad::Pen{{0, 255, 0}, 2, 0};
  }
  EXPECT_TRUE(blockCircle);
  EXPECT_TRUE(ipCircle);

  ExpectInOrder(run.transcript, {"prompt: 要素1を指示してください", "この図形でよいですか？ (Yes/No, system-modal)",
                                 "prompt: 要素2を指示してください", "dialog Form1 \"Torvane\" shown",
                                 "dialog Form2 \"円弧要素指定\" shown",
                                 "message box [配置点] 表記入位置を指示してください (OK/Cancel, system-modal)"});
}

// The IP mark: a green circle of 1 paper mm, cyan stubs of 10 back along line 1 and
// along line 2, and "IP.n" 2 paper mm out on the outside of the corner.
TEST(TorvaneSimpleCurve, IpMarkOnTheOutsideOfTheCorner) {
  Drawing d = MakeDrawing();
  ASSERT_EQ(cad::kExitOk, RunTorvane(d, kSimpleCurveScript).outcome.status);
  int stubs = 0;
  for (const Entity* e : All<cad::Line>(d)) {
    const auto& l = As<cad::Line>(e);
    if (e->handle <= 8 || !(l.p1 == Point{0, 0})) continue;  // not one of the drawing's lines
    EXPECT_EQ((cad::Pen{{0, 255, 255}, 2, 0}), e->pen);
    const bool back = std::fabs(l.p2.x + 10000) < kClose && std::fabs(l.p2.y) < kClose;
    const bool up = std::fabs(l.p2.x) < kClose && std::fabs(l.p2.y - 10000) < kClose;
    EXPECT_TRUE(back || up) << l.p2.x << ", " << l.p2.y;
    ++stubs;
  }
  EXPECT_EQ(2, stubs);
  const cad::ScalableText* label = nullptr;
  for (const Entity* e : All<cad::ScalableText>(d)) {
    const auto& t = As<cad::ScalableText>(e);
    if (t.text == "IP.5" && t.origin == 7) {
      label = &t;
      EXPECT_EQ((cad::Pen{{255, 255, 0}, 2, 0}), e->pen);
    }
  }
  ASSERT_NE(nullptr, label);
  ExpectNear(OnCircle({0, 0}, 2000, -45), label->at, kClose, "label");
  EXPECT_EQ(45, label->angle);
}

TEST(TorvaneSimpleCurve, CancelledPositionPutsTheBlockOnTheCentreAndUntickedStepsAreLeftOut) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, SimpleCurveScript("type Text1 \"100\"\nuntick Check2\nuntick Check3\n"
                                     "click OK\ncancel \"表記入位置を指示してください\"\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const cad::ScalableText* ip = FindText(d, "IP.0");  // an empty IP number box gives 0
  ASSERT_NE(nullptr, ip);
  EXPECT_NEAR(-100000, ip->at.x, kClose);
  EXPECT_NEAR(100000 + 6000, ip->at.y, kClose);
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(1)).p2);  // not cut
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(2)).p1);
  EXPECT_EQ(2u, All<cad::Circle>(d).size());  // the drawing's and the block's, no IP mark
}

TEST(TorvaneSimpleCurve, ElementsUntickedDisablesTheIpNumberYetTheMarkShowsIt) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, SimpleCurveScript("type Text1 \"100\"\ntype Text2 \"12\"\n"
                                     "untick Check1\nclick OK\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_NE(std::string::npos, run.transcript.find("Text2: text box text \"12\" disabled"))
      << run.transcript;
  const cad::ScalableText* label = FindText(d, "IP.12");
  ASSERT_NE(nullptr, label);
  EXPECT_EQ(7, label->origin);
  EXPECT_EQ(1u, All<cad::ScalableText>(d).size());
}

TEST(TorvaneSimpleCurve, RefusedValuesKeepTheDialogOpenAndDrawNothing) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(
      d, SimpleCurveScript(
             "click OK\nok \"「曲線半径」を入力してください\"\n"
             "type Text1 \"abc\"\nclick OK\nok \"「曲線半径」が数値ではありません\"\n"
             "type Text1 \"0\"\nclick OK\nok \"「曲線半径」には0より大きい値を入力してください\"\n"
             "type Text1 \"-100\"\nclick OK\nok \"「曲線半径」には0より大きい値を入力してください\"\n"
             "type Text1 \"100\"\ntype Text2 \"No.3\"\nclick OK\nok \"「IP番号」が数値ではありません\"\n"
             // TL of R 400 m at IA 90 is 400 m; the lines are 300 m long.
             "type Text2 \"3\"\ntype Text1 \"400\"\nclick OK\n"
             "ok \"接線長TLが要素1と要素2の長さを超えるため、IP線を切断できません。\\n"
             "曲線半径を変えるか「IP線の切断」を外してください\"\n"
             "close Form2\n"));
  // The circular-arc dialog has no close button: the script stops there, nothing drawn.
  EXPECT_EQ(cad::kExitScript, run.outcome.status);
  EXPECT_NE(std::string::npos, run.outcome.error.find("has no close button")) << run.outcome.error;
  EXPECT_TRUE(All<cad::Arc>(d).empty());
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(1)).p2);
}

TEST(TorvaneSimpleCurve, TangentLengthLongerThanALineIsDrawnWhenTheCutIsUnticked) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(
      d, SimpleCurveScript(
             "type Text1 \"400\"\nclick OK\nok\nuntick Check2\nuntick Check1\nclick OK\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ASSERT_EQ(1u, All<cad::Arc>(d).size());
  EXPECT_EQ((Point{-300000, 0}), As<cad::Line>(&d.at(1)).p1);
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(1)).p2);
}

// Line 2 comes back along line 1, a millimetre off it after 1 km: IA is 180° less
// 5.7e-5°, so the tangent length is 2e6 times the radius, and for R 100 km the curve's
// centre and tangent points would lie 2e14 units away. The dialog says so, and a small
// enough radius draws.
TEST(TorvaneCurves, TangentsThatAlmostDoubleBackGetAMessageNotACurveBeyondTheDrawing) {
  const auto sharp = [] {
    Drawing d;
    d.scaleA = 1000;
    d.add({1, 0, {}, cad::Line{{0, 0}, {1000000, 0}}});
    d.add({2, 0, {}, cad::Line{{1000000, 0}, {0, 1}}});
    return d;
  };
  const std::string picks = std::string("touch #1\n") + kYes + "touch #2\n" + kYes;
  const std::string beyond =
      "ok \"曲線が図面の範囲（座標 ±1e12）を超えるため作図できません（IAが180度に近い接線です）。\\n";
  Drawing d = sharp();
  auto run = RunTorvane(d, picks + "click 次へ\ntype Text1 \"100000\"\nuntick Check1\nuntick Check2\n"
                                   "untick Check3\nclick OK\n" + beyond + "曲線半径を小さくしてください\"\n"
                                   "type Text1 \"0.1\"\nclick OK\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(1u, All<cad::Arc>(d).size());
  d = sharp();
  run = RunTorvane(d, picks + "choose 基本形クロソイド（対称）\nclick 次へ\ntype Text1 \"100\"\n"
                              "type Text2 \"100000\"\nuntick Check1\nuntick Check2\nuntick Check3\nclick OK\n" +
                          beyond + "AかRを小さくしてください\"\nclose Form3\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(2u, d.size());
}

// ---------------------------------------------------------------- tangent selection

TEST(TorvaneTangents, EveryRefusalAsksAgainAndYesToStopEndsWithTheDrawingUntouched) {
  Drawing d = MakeDrawing();
  const std::size_t before = d.size();
  const auto run = RunTorvane(d,
                              "touch #3\nno \"この図形でよいですか？\"\n"
                              "touch #3\nyes\nok \"直線ではありません\"\n"
                              "touch #7\nyes\nok \"長さが0の直線です\"\n"
                              "touch #1\nyes\n"
                              "touch #3\nyes\nok \"直線ではありません\"\nno \"中止しますか\"\n"
                              "touch #2\nno\n"
                              "touch #1\nyes\nok \"要素1と同じ直線です\"\nno \"中止しますか\"\n"
                              "touch #4\nyes\nok \"連続線ではありません\"\nno \"中止しますか\"\n"
                              "touch #5\nyes\nok \"IAが0度です\"\nno \"中止しますか\"\n"
                              "touch #6\nyes\nok \"IAが180度です（接線が折り返しています）\"\n"
                              "yes \"中止しますか\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  EXPECT_EQ(before, d.size());
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(1)).p2);
  ExpectInOrder(run.transcript,
                {"prompt: 要素1を指示してください",
                 "message box [Torvane] この図形でよいですか？ (Yes/No, system-modal) -> No",
                 "prompt: 要素1を指示してください",
                 "message box [Torvane] 直線ではありません (OK, system-modal)",
                 "message box [Torvane] 長さが0の直線です (OK, system-modal)",
                 "prompt: 要素2を指示してください",
                 "message box [Torvane] 中止しますか (Yes/No, system-modal) -> No",
                 "message box [Torvane] 要素1と同じ直線です (OK, system-modal)",
                 "message box [Torvane] 連続線ではありません (OK, system-modal)",
                 "message box [Torvane] IAが0度です (OK) -> OK",
                 "message box [Torvane] IAが180度です（接線が折り返しています） (OK) -> OK",
                 "中止しますか (Yes/No, system-modal) -> Yes"});
  EXPECT_EQ(std::string::npos, run.transcript.find("dialog Form1"));
}

TEST(TorvaneTangents, CurveTypeDialogHasNoCloseButton) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, std::string("touch #1\n") + kYes + "touch #2\n" + kYes + "close Form1\n");
  EXPECT_EQ(cad::kExitScript, run.outcome.status);
  ExpectInOrder(run.transcript, {"dialog Form1 \"Torvane\" shown", "Option1(0): option button \"単円弧\" chosen",
                                 "Option1(1): option button \"基本形クロソイド（対称）\" not chosen",
                                 "Command1: command button \"次へ\""});
}

// ---------------------------------------------------------------- clothoid curve

std::string ClothoidScript(const std::string& second, const std::string& a, const std::string& r,
                           const std::string& rest) {
  return std::string("touch #1\n") + kYes + "touch " + second + "\n" + kYes +
         "choose 基本形クロソイド（対称）\nclick 次へ\n" + "type Text1 \"" + a + "\"\n" +
         "type Text2 \"" + r + "\"\n" + rest;
}

struct ClothoidResult {
  std::vector<const Entity*> centreLines;  // the two "A", "R", "L" groups, in drawing order
  const cad::Arc* arc = nullptr;           // the curve's own arc (radius R)
};

ClothoidResult FindClothoids(const Drawing& d, double r) {
  ClothoidResult out;
  for (const Entity* e : All<cad::Group>(d)) {
    if (AttributeNames(As<cad::Group>(e)) == std::vector<std::string>{"A", "R", "L"}) {
      out.centreLines.push_back(e);
    }
  }
  for (const Entity* e : All<cad::Arc>(d)) {
    if (As<cad::Arc>(e).radius == r) out.arc = &As<cad::Arc>(e);
  }
  return out;
}

// Both clothoids end on the arc, and the arc runs from one KE to the other.
void ExpectClothoidsMeetTheArc(const Drawing& d, double a, double r, bool leftTurn) {
  const ClothoidResult c = FindClothoids(d, r);
  ASSERT_EQ(2u, c.centreLines.size());
  ASSERT_NE(nullptr, c.arc);
  const Point ke1 = GroupPolyline(d, c.centreLines[0]).points.back();
  const Point ke2 = GroupPolyline(d, c.centreLines[1]).points.back();
  EXPECT_NEAR(r, std::hypot(ke1.x - c.arc->centre.x, ke1.y - c.arc->centre.y), kMicrometre);
  EXPECT_NEAR(r, std::hypot(ke2.x - c.arc->centre.x, ke2.y - c.arc->centre.y), kMicrometre);
  const Point start = OnCircle(c.arc->centre, r, c.arc->startAngle);
  const Point end = OnCircle(c.arc->centre, r, c.arc->endAngle);
  ExpectNear(leftTurn ? ke1 : ke2, start, kMicrometre, "arc start");
  ExpectNear(leftTurn ? ke2 : ke1, end, kMicrometre, "arc end");
  // Each group stores the signed A, R and L of its run, in metres.
  const double sign = leftTurn ? 1 : -1;
  EXPECT_EQ(sign * a / 1000, AttributeNumber(As<cad::Group>(c.centreLines[0]), "A"));
  EXPECT_EQ(-sign * a / 1000, AttributeNumber(As<cad::Group>(c.centreLines[1]), "A"));
  for (const Entity* e : c.centreLines) {
    EXPECT_EQ(r / 1000, AttributeNumber(As<cad::Group>(e), "R"));
    EXPECT_EQ(a * a / r / 1000, AttributeNumber(As<cad::Group>(e), "L"));
    EXPECT_EQ(2, GroupPolyline(d, e).kind);
  }
}

TEST(TorvaneClothoidCurve, A100WithR200AndWithR100EndOnTheArc) {
  for (const char* r : {"200", "100"}) {
    Drawing d = MakeDrawing();
    const auto run = RunTorvane(d, ClothoidScript("#2", "100", r, "untick Check1\nclick OK\n"));
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
    ExpectClothoidsMeetTheArc(d, 100000, std::atof(r) * 1000, true);
  }
}

TEST(TorvaneClothoidCurve, RightTurnStoresTheNegativeAFirst) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, ClothoidScript("#8", "100", "200", "untick Check1\nclick OK\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  ExpectClothoidsMeetTheArc(d, 100000, 200000, false);
}

// A 100 m, R 200 m at IA 90: the clothoids are 50 m long; each starts on its tangent
// D from the IP, and the tangents are cut there.
TEST(TorvaneClothoidCurve, ClothoidsStartAtKaOnTheCutTangents) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, ClothoidScript("#2", "100", "200", "untick Check1\nclick OK\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const ClothoidResult c = FindClothoids(d, 200000);
  ASSERT_EQ(2u, c.centreLines.size());
  const auto& first = GroupPolyline(d, c.centreLines[0]).points;
  const auto& second = GroupPolyline(d, c.centreLines[1]).points;
  ASSERT_EQ(51u, first.size());
  ASSERT_EQ(51u, second.size());
  const double x = cad::ClothoidX(100, 50), y = cad::ClothoidY(100, 50);
  const double tau = 0.125;
  const double xm = x - 200 * std::sin(tau), dr = y - 200 * (1 - std::cos(tau));
  const double dMetres = xm + (200 + dr) * std::tan(kPi / 4);
  ExpectNear({-1000 * dMetres, 0}, first.front(), kClose, "KA1");
  ExpectNear({0, 1000 * dMetres}, second.front(), kClose, "KA2");
  EXPECT_EQ(first.front(), As<cad::Line>(&d.at(1)).p2);
  EXPECT_EQ(second.front(), As<cad::Line>(&d.at(2)).p1);
  // The first run leaves KA along line 1, the second along line 2 back toward the IP.
  EXPECT_NEAR(0, first[1].y, 0.2);
  EXPECT_NEAR(0, second[1].x, 0.2);
  EXPECT_LT(second[1].y, second[0].y);
}

TEST(TorvaneClothoidCurve, WidthLinesAndArcsOnBothSides) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, ClothoidScript("#2", "100", "200",
                                                "untick Check1\ntick Check4\ntype Text4 \"3\"\n"
                                                "type Text5 \"4.5\"\ntick Check5\n"
                                                "type Text6 \"2\"\ntype Text7 \"3.5\"\nclick OK\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const ClothoidResult c = FindClothoids(d, 200000);
  ASSERT_EQ(2u, c.centreLines.size());
  std::vector<const Entity*> widths;
  const std::vector<std::string> widthNames{"A(CL)", "R(CL)", "KAでの幅員", "KEでの幅員"};
  for (const Entity* e : All<cad::Group>(d)) {
    if (AttributeNames(As<cad::Group>(e)) == widthNames) widths.push_back(e);
  }
  ASSERT_EQ(4u, widths.size());  // outer and inner of the first run, then of the second
  const double ka[] = {3, 2, 3, 2}, ke[] = {4.5, 3.5, 4.5, 3.5}, a[] = {100, 100, -100, -100};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& g = As<cad::Group>(widths[i]);
    EXPECT_EQ(a[i], AttributeNumber(g, "A(CL)")) << i;
    EXPECT_EQ(200, AttributeNumber(g, "R(CL)")) << i;
    EXPECT_EQ(ka[i], AttributeNumber(g, "KAでの幅員")) << i;
    EXPECT_EQ(ke[i], AttributeNumber(g, "KEでの幅員")) << i;
  }
  // Outer lines lie outside the curve (away from the centre), inner ones inside, each
  // its KE width from the arc at its KE end.
  const Point centre = c.arc->centre;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& points = GroupPolyline(d, widths[i]).points;
    const bool outer = i % 2 == 0;
    const double expected = outer ? 200000 + 1000 * ke[i] : 200000 - 1000 * ke[i];
    EXPECT_NEAR(expected, std::hypot(points.back().x - centre.x, points.back().y - centre.y),
                kMicrometre)
        << i;
  }
  int widthArcs = 0;
  for (const Entity* e : All<cad::Arc>(d)) {
    const auto& arc = As<cad::Arc>(e);
    if (arc.radius == 204500 || arc.radius == 196500) {
      ++widthArcs;
      ExpectNear(centre, arc.centre, 0, "width arc centre");
      ExpectSameDirection(c.arc->startAngle, arc.startAngle, "width arc start");
      ExpectSameDirection(c.arc->endAngle, arc.endAngle, "width arc end");
    }
  }
  EXPECT_EQ(2, widthArcs);
}

// The element table texts for A 100 m, R 200 m at IP 5; Cancel puts its top-left
// corner on the arc centre.
TEST(TorvaneClothoidCurve, ElementTableOnTheArcCentre) {
  Drawing d = MakeDrawing();
  const auto run = RunTorvane(d, ClothoidScript("#2", "100", "200",
                                                "type Text3 \"5\"\nuntick Check3\nclick OK\n"
                                                "cancel \"表記入位置を指示してください\"\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const Point centre = FindClothoids(d, 200000).arc->centre;
  const double s = 1000;
  auto cell = [&](int row, double column) -> std::string {
    for (const Entity* e : All<cad::ScalableText>(d)) {
      const auto& t = As<cad::ScalableText>(e);
      if (std::fabs(t.at.x - (centre.x + column * s)) < kClose &&
          std::fabs(t.at.y - (centre.y - 6 * s * (row - 0.5))) < kClose) {
        EXPECT_EQ(4, t.origin);
        EXPECT_EQ((cad::Pen{{255, 255, 0}, 2, 0}), e->pen);
        return t.text;
      }
    }
    return "(none)";
  };
  EXPECT_EQ("IP.5", cell(1, 30));
  EXPECT_EQ("5-1", cell(2, 21));
  EXPECT_EQ("5-2", cell(2, 39));
  EXPECT_EQ("90-00-00", cell(3, 30));
  EXPECT_EQ("200.000", cell(4, 21));
  EXPECT_EQ("50.000", cell(5, 39));
  EXPECT_EQ("0.521", cell(6, 21));
  EXPECT_EQ("24.987", cell(7, 39));
  EXPECT_EQ("100.000", cell(7, 87));
  EXPECT_EQ("49.922", cell(8, 21));
  EXPECT_EQ("2.081", cell(1, 69));
  // LC = R (IA - 2τ) and CL = LC + 2L.
  const double lc = 200 * (kPi / 2 - 0.25);
  EXPECT_EQ(cad::formatPattern(lc, "##0.000"), cell(2, 78));
  EXPECT_EQ(cad::formatPattern(lc + 100, "##0.000"), cell(3, 78));
  EXPECT_EQ(41u, All<cad::ScalableText>(d).size());  // the table alone: no IP mark
  EXPECT_EQ(7u + 18u, All<cad::Line>(d).size());     // the drawing's 7 lines and the grid
}

TEST(TorvaneClothoidDialog, LiveCheckEnablesOkExactlyWhenTheCurveFits) {
  Drawing d = MakeDrawing();
  const std::size_t before = d.size();
  const auto run = RunTorvane(
      d, ClothoidScript("#2", "100", "50",  // τ = 2 rad: far more than IA 90 allows
                        "type Text2 \"200\"\n"
                        "type Text2 \"\"\n"  // emptied: the check leaves OK enabled
                        "click OK\nok \"「曲線半径」を入力してください\"\n"
                        "type Text2 \"0\"\ntype Text2 \"200\"\n"
                        "type Text1 \"-100\"\n"  // negative: no check, OK stays enabled
                        "click OK\nok \"「パラメータ（Ａ）」には0より大きい値を入力してください\"\n"
                        "type Text1 \"abc\"\ntype Text1 \"100\"\n"
                        "type Text3 \"x\"\nclick OK\nok \"「IP番号」が数値ではありません\"\n"
                        "type Text3 \"1\"\ntick Check5\ntype Text7 \"200\"\nclick OK\n"
                        "ok \"「内側幅員線 KE」が曲線半径以上のため、内側の円弧が作図できません\"\n"
                        "untick Check5\ntype Text2 \"1000\"\nclick OK\n"
                        "ok \"接線長Dが要素1と要素2の長さを超えるため、IP線を切断できません。\\n"
                        "AかRを変えるか「IP線の切断」を外してください\"\n"
                        "close Form3\n"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  EXPECT_EQ(before, d.size());
  EXPECT_EQ((Point{0, 0}), As<cad::Line>(&d.at(1)).p2);
  ExpectInOrder(run.transcript,
                {"dialog Form3 \"クロソイド要素指定\" shown", "Command1: command button \"OK\" disabled",
                 "action: type Text2 \"50\"", "Label3: label \"曲線が成立しないのでAかRを変えて下さい\"",
                 "action: type Text2 \"200\"", "Label3: label", "Command1: command button \"OK\"\n",
                 "action: type Text2 \"\"", "action: click OK",
                 "Command1: command button \"OK\" disabled", "「曲線半径」を入力してください",
                 "action: type Text2 \"200\"", "Command1: command button \"OK\"\n",
                 "「パラメータ（Ａ）」には0より大きい値を入力してください", "dialog Form3 hidden"});
}

// A right turn whose arc passes the 0° direction from its centre: LC stays the true
// arc length, R (IA - 2τ).
TEST(TorvaneClothoidCurve, RightTurnArcAcrossZeroDegreesKeepsItsLength) {
  struct Case {
    Point start, end;
  };
  // Heading 300° then 240° (the arc's middle lies east of its centre), and heading
  // 10° then 350° (the arc's start angle comes out above its end angle).
  const Case cases[] = {{{-150000, 259807.621}, {-150000, -259807.621}},
                        {{-295442.325, -52094.453}, {295442.325, -52094.453}}};
  for (const Case& c : cases) {
    Drawing d;
    d.scaleA = 1000;
    d.add({1, 0, {}, cad::Line{c.start, {0, 0}}});
    d.add({2, 0, {}, cad::Line{{0, 0}, c.end}});
    const auto run = RunTorvane(d, ClothoidScript("#2", "60", "300",
                                                  "untick Check3\nclick OK\ncancel\n"));
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
    ExpectClothoidsMeetTheArc(d, 60000, 300000, false);
    const double ia = std::fabs(cad::DirectionAngle(0, 0, c.end.x, c.end.y) -
                                cad::DirectionAngle(c.start.x, c.start.y, 0, 0));
    const double iaRight = ia > 180 ? 360 - ia : ia;
    const double l = 60.0 * 60.0 / 300;           // 12 m
    const double twoTau = l * l / (60.0 * 60.0);  // both clothoids' turn, radians
    const double lc = 300 * (iaRight * kPi / 180 - twoTau);
    EXPECT_NE(nullptr, FindText(d, cad::formatPattern(lc, "##0.000"))) << lc;
  }
}

}  // namespace
}  // namespace torvane
