// The host calls of Torvane in the order it makes them: the tangent picks with their
// questions, and the drawing steps of both curves (pens, texts, cuts, groups and their
// attributes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/user/scripted_user.h"
#include "curve_setting/clothoid_drawing.h"
#include "curve_setting/simple_curve_drawing.h"
#include "curve_setting/tangent_selection.h"
#include "tests/curve_setting/tangent_fixture.h"
#include "tests/support/recording_host.h"

namespace torvane {
namespace {

using Calls = std::vector<std::string>;

struct RecordedHost {
  explicit RecordedHost(const std::string& scriptText)
      : script(scriptText),
        user(script, "test.session", false, console),
        recordingUser(user, calls),
        host(drawing, recordingUser),
        doc(host, calls) {
    drawing.scaleA = 1000;
    drawing.add({1, 0, {}, cad::Line{{-300000, 0}, {0, 0}}});
    drawing.add({2, 0, {}, cad::Line{{0, 0}, {0, 300000}}});
    drawing.add({3, 0, {}, cad::Circle{{50000, 50000}, 10000}});
  }

  // The tangents #1 and #2, a left turn of 90° at the origin, as the run's record.
  void UseTangents(TorvaneRun& run) {
    run.tangents = testing::Tangents({-300000, 0}, {0, 0}, {0, 300000});
    run.tangents.line1Id = host.positionOf(1);
    run.tangents.line2Id = host.positionOf(2);
  }

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user;
  Calls calls;
  cad::testing::RecordingUser recordingUser;
  cad::DrawingHost host;
  cad::testing::RecordingHost doc;
};

// Calls that carry computed coordinates are kept by name; the others whole.
Calls Shapes(const Calls& calls) {
  Calls out;
  for (const std::string& call : calls) {
    const bool numeric = call.starts_with("add") && !call.starts_with("addgroupattribute");
    const bool moved = call.starts_with("setline") || call.starts_with("setmodalscalabletextsize");
    out.push_back(numeric || moved ? call.substr(0, call.find('(')) : call);
  }
  return out;
}

TEST(TorvaneHostCalls, TangentPicksWithTheirQuestions) {
  RecordedHost h("touch #3\nno\ntouch #1\nyes\ntouch #3\nyes\nok\nno\ntouch #2\nyes\n");
  cad::HostConnection host{h.doc, h.doc};
  PickTangents(host, h.recordingUser);
  const Calls expected = {
      "selectall(false)",
      "setmessage(要素1を指示してください)",
      "gettouchprimitive() -> #3",
      "box(4100, [] この図形でよいですか？) -> 7",
      "selectat(#3, false)",
      "setmessage(要素1を指示してください)",
      "gettouchprimitive() -> #1",
      "box(4100, [] この図形でよいですか？) -> 6",
      "getkind(#1) -> 1",
      "getline(#1)",
      "setmessage(要素2を指示してください)",
      "gettouchprimitive() -> #3",
      "box(4100, [] この図形でよいですか？) -> 6",
      "getkind(#3) -> 2",
      "box(4096, [] 直線ではありません) -> 1",
      "box(4100, [] 中止しますか) -> 7",
      "setmessage(要素2を指示してください)",
      "gettouchprimitive() -> #2",
      "box(4100, [] この図形でよいですか？) -> 6",
      "getkind(#2) -> 1",
      "getline(#2)",
      "selectall(false)",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(h.calls));
}

// The worked example: IA 90°, R 100 m, IP 5, every step ticked, the table position
// declined.
TEST(TorvaneHostCalls, SimpleCurveArcTextsCutsAndIpMark) {
  RecordedHost h("cancel\n");
  TorvaneRun run(cad::HostConnection{h.doc, h.doc}, h.recordingUser);
  h.UseTangents(run);
  run.tangents.ipNumber = 5;
  DrawSimpleCurve(run, 100000, ComputeSimpleCurve(run.tangents, 100000), SimpleCurveChoices{});
  const Calls expected = {
      "addarc",
      "getsysmodallayer() -> 0",
      "getlayerdata(0) -> none",
      "GetScale() -> 1000/1",
      "setmodalscalabletextsize",
      "box(4097, [配置点] 表記入位置を指示してください) -> 2",
      "setmodalpenwidth(2)",
      "setmodalpencolor(0, 255, 0)",
      "addcircle",
      "addscalabletext",
      "addscalabletext",
      "addscalabletext",
      "addscalabletext",
      "addscalabletext",
      "addscalabletext",
      "setline",
      "setline",
      "getsysmodallayer() -> 0",
      "getlayerdata(0) -> none",
      "GetScale() -> 1000/1",
      "setmodalscalabletextsize",
      "setmodalpenwidth(2)",
      "setmodalpencolor(0, 255, 0)",
      "addcircle",
      "setmodalpenwidth(2)",
      "setmodalpencolor(0, 255, 255)",
      "addline",
      "addline",
      "setmodalpenwidth(2)",
      "setmodalpencolor(255, 255, 0)",
      "addscalabletext",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(Shapes(h.calls)));
  // Each cut keeps the position setline returns.
  EXPECT_EQ(h.host.positionOf(1), run.tangents.line1Id);
  EXPECT_EQ(h.host.positionOf(2), run.tangents.line2Id);
}

// A 1 m, R 2 m (clothoids of 0.5 m: two points each) with the outer width line, no
// table and no IP mark: each clothoid is packed alone and given its attributes before
// the next step, the first before line 1 is cut, the second before line 2.
TEST(TorvaneHostCalls, ClothoidGroupsWidthLinesCutsAndArcs) {
  RecordedHost h("");
  TorvaneRun run(cad::HostConnection{h.doc, h.doc}, h.recordingUser);
  h.UseTangents(run);
  ClothoidChoices choices;
  choices.elements = false;
  choices.ipMark = false;
  choices.outer = {true, 3, 4};
  DrawClothoidCurve(run, ComputeClothoidElements(1000, 2000, 90), choices);
  const Calls expected = {
      "addpolyline2",
      "selectat(#4, true)",
      "packs() -> #5",
      "addgroupattribute(#5, A, 1) -> #5",
      "addgroupattribute(#5, R, 2) -> #5",
      "addgroupattribute(#5, L, 0.5) -> #5",
      "selectall(false)",
      "addpolyline2",
      "selectat(#6, true)",
      "packs() -> #7",
      "addgroupattribute(#7, A(CL), 1) -> #7",
      "addgroupattribute(#7, R(CL), 2) -> #7",
      "addgroupattribute(#7, KAでの幅員, 3) -> #7",
      "addgroupattribute(#7, KEでの幅員, 4) -> #7",
      "selectall(false)",
      "setline",
      "addpolyline2",
      "selectat(#8, true)",
      "packs() -> #9",
      "addgroupattribute(#9, A, -1) -> #9",
      "addgroupattribute(#9, R, 2) -> #9",
      "addgroupattribute(#9, L, 0.5) -> #9",
      "selectall(false)",
      "addpolyline2",
      "selectat(#10, true)",
      "packs() -> #11",
      "addgroupattribute(#11, A(CL), -1) -> #11",
      "addgroupattribute(#11, R(CL), 2) -> #11",
      "addgroupattribute(#11, KAでの幅員, 3) -> #11",
      "addgroupattribute(#11, KEでの幅員, 4) -> #11",
      "selectall(false)",
      "setline",
      "addarc",
      "addarc",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(Shapes(h.calls)));
}

// When the two clothoids take the whole turn (2τ = IA) both end at the same point and
// there is no arc to draw: an arc from a direction to itself would be the full circle.
TEST(TorvaneHostCalls, ClothoidsTakingTheWholeTurnLeaveNoArc) {
  RecordedHost h("");
  TorvaneRun run(cad::HostConnection{h.doc, h.doc}, h.recordingUser);
  h.UseTangents(run);
  const double tau = ComputeClothoidElements(100000, 200000, 90).tau;
  run.tangents = testing::Directions(0, 2 * tau);
  ClothoidChoices choices;
  choices.elements = false;
  choices.cutTangents = false;
  choices.ipMark = false;
  DrawClothoidCurve(run, ComputeClothoidElements(100000, 200000, run.tangents.ia), choices);
  const Calls shapes = Shapes(h.calls);
  EXPECT_EQ(0, std::count(shapes.begin(), shapes.end(), "addarc")) << cad::testing::Lines(h.calls);
  std::vector<cad::Point> ke;
  for (cad::Handle handle : h.drawing.topLevel()) {
    if (const auto* g = std::get_if<cad::Group>(&h.drawing.at(handle).shape)) {
      ke.push_back(std::get<cad::Polyline>(h.drawing.at(g->members.front()).shape).points.back());
    }
  }
  ASSERT_EQ(2u, ke.size());
  EXPECT_NEAR(0, std::hypot(ke[0].x - ke[1].x, ke[0].y - ke[1].y), 1e-6);
}

}  // namespace
}  // namespace torvane
