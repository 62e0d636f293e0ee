// Collecting the crossings: every kind of contour, two crossings of one contour, the
// measuring line itself passed over, the order farthest first (the host calls are in
// host_call_order_test.cpp).
#include "profile/collect_crossings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "tests/profile/contour_fixture.h"

namespace dunmark {
namespace {

struct HostedMap {
  explicit HostedMap(const std::string& script)
      : drawing(testing::ContourMap()),
        input(script),
        user(input, "test.session", false, console),
        host(drawing, user) {}

  // Picks the measuring line and collects the crossings of the selection, as the
  // script answers both.
  std::vector<ContourCrossing> Collect() {
    cad::HostConnection connection{host, host};
    const std::optional<VirtualLine> line = PickVirtualLine(connection);
    EXPECT_TRUE(line);
    if (!line) return {};
    return CollectCrossings(host, *line, cad::runSelection(connection, ""));
  }

  cad::Drawing drawing;
  std::istringstream input;
  std::ostringstream console;
  cad::ScriptedUser user;
  cad::DrawingHost host;
};

TEST(CollectCrossings, EveryKindOfContourFarthestFirstTwoForTheCircle) {
  HostedMap m("touch #1\nselect #2 #3 #4 #5 #6 #7 #8 #9 #10 #1\n");
  const std::vector<ContourCrossing> crossings = m.Collect();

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
  const std::vector<ContourCrossing> crossings = m.Collect();
  ASSERT_EQ(3u, crossings.size());
  EXPECT_EQ(4, m.host.handleAt(crossings[0].contour));
  EXPECT_EQ(11, m.host.handleAt(crossings[1].contour));
  EXPECT_EQ(12, m.host.handleAt(crossings[2].contour));
}

}  // namespace
}  // namespace dunmark
