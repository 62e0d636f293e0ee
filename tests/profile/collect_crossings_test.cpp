// Collecting the crossings: every kind of contour, two crossings of one contour, the
// measuring line itself passed over, the order farthest first, and the host calls.
#include "profile/collect_crossings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "tests/profile/contour_fixture.h"
#include "tests/support/recording_host.h"

namespace dunmark {
namespace {

struct HostedMap {
  explicit HostedMap(const std::string& script)
      : drawing(testing::ContourMap()),
        input(script),
        user(input, "test.session", false, console),
        host(drawing, user),
        doc(host, calls) {}

  cad::Drawing drawing;
  std::istringstream input;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
  std::vector<std::string> calls;
  cad::testing::RecordingHost doc;
};

TEST(CollectCrossings, EveryKindOfContourFarthestFirstTwoForTheCircle) {
  HostedMap m("touch #1\nselect #2 #3 #4 #5 #6 #7 #8 #9 #10 #1\n");
  cad::HostConnection host{m.host, m.host};
  const std::optional<VirtualLine> line = PickVirtualLine(host);
  ASSERT_TRUE(line);
  const auto selection = cad::RunSelection(host, "");
  const std::vector<ContourCrossing> crossings = CollectCrossings(m.host, *line, selection);

  const struct {
    cad::Handle contour;
    double x;
  } expected[] = {{8, 90}, {6, 84}, {5, 65}, {5, 55}, {7, 40}, {2, 30}, {4, 20}, {3, 10}};
  ASSERT_EQ(std::size(expected), crossings.size());
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    EXPECT_EQ(expected[i].contour, m.host.handleAt(crossings[i].contour)) << i;
    EXPECT_NEAR(expected[i].x, crossings[i].x, 1e-9) << i;
    EXPECT_NEAR(0, crossings[i].y, 1e-9) << i;
    EXPECT_DOUBLE_EQ(crossings[i].x, crossings[i].dist) << i;
    EXPECT_EQ(0, crossings[i].elevation) << i;
  }
  EXPECT_EQ(0, m.host.getselectheadposition());  // nothing left selected
}

TEST(CollectCrossings, CrossingsAtEqualDistancesKeepTheirSelectionOrder) {
  HostedMap m("touch #1\nselect #4 #11 #12\n");
  // Two more contours through the same point of the line as #4.
  m.drawing.add({11, 0, testing::kBrown, cad::Line{{15, -10}, {25, 10}}});
  m.drawing.add({12, 0, testing::kBrown, cad::Line{{25, -10}, {15, 10}}});
  cad::HostConnection host{m.host, m.host};
  const std::optional<VirtualLine> line = PickVirtualLine(host);
  const std::vector<ContourCrossing> crossings =
      CollectCrossings(m.host, *line, cad::RunSelection(host, ""));
  ASSERT_EQ(3u, crossings.size());
  EXPECT_EQ(4, m.host.handleAt(crossings[0].contour));
  EXPECT_EQ(11, m.host.handleAt(crossings[1].contour));
  EXPECT_EQ(12, m.host.handleAt(crossings[2].contour));
}

// The line is read and highlighted; each member is counted against the line (line
// first), fetched when it crosses, and unselected; the line itself is only unselected.
TEST(CollectCrossings, HostCallsInOrder) {
  HostedMap m("touch #1\nselect #5 #1 #10\n");
  cad::HostConnection host{m.doc, m.doc};
  const std::optional<VirtualLine> line = PickVirtualLine(host);
  ASSERT_TRUE(line);
  const auto selection = cad::RunSelection(host, "等高線を選択してください。");
  CollectCrossings(m.doc, *line, selection);
  const std::vector<std::string> expected = {
      "setmessage(測定位置の仮想線を選択して下さい)",
      "gettouchprimitive() -> #1",
      "getkind(#1) -> 1",
      "getline(#1)",
      "getpencolor(#1)",
      "setpencolor(#1, 255, 255, 0) -> #1",
      "selectat(#1, false)",
      "setmessage(等高線を選択してください。)",
      "selectstart()",
      "getselectstatus() -> 1",
      "getselectheadposition() -> #5",
      "getselecttailposition() -> #10",
      "getselectnextposition(#5) -> #1",
      "getintersectionpointcount(#1, #5) -> 2",
      "getintersectionpoints(2)",
      "selectat(#5, false)",
      "getselectnextposition(#1) -> #10",
      "selectat(#1, false)",
      "getintersectionpointcount(#1, #10) -> 0",
      "selectat(#10, false)",
      "removeallpointmark()",
      "selectall(false)",
  };
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(m.calls));
}

}  // namespace
}  // namespace dunmark
