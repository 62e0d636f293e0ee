// The point pick in its three styles: the flag passed, the status that ends the
// polling, and how the pick is disarmed.
#include <gtest/gtest.h>

#include <deque>

#include "common/host/interaction.h"
#include "fake_user.h"
#include "tests/support/recording_host.h"

namespace cad::host_test {
namespace {

// Answers the polls with the given statuses, each at the user's point.
class PollingHost : public testing::RecordingHost {
 public:
  PollingHost(DrawingHost& inner, std::vector<std::string>& log, std::deque<std::int16_t> answers)
      : RecordingHost(inner, log), inner_(inner), log_(log), statuses_(std::move(answers)) {}

  std::int16_t getcursorpoint(double& x, double& y, bool flag) override {
    inner_.getcursorpoint(x, y, flag);
    const std::int16_t status = statuses_.front();
    statuses_.pop_front();
    log_.push_back(std::string("getcursorpoint(") + (flag ? "true" : "false") + ") -> " +
                   std::to_string(status));
    return status;
  }

 private:
  DrawingHost& inner_;
  std::vector<std::string>& log_;
  std::deque<std::int16_t> statuses_;
};

TEST(PickPoint, EachStyleWithItsFlagItsEndingStatusAndItsDisarming) {
  const struct {
    PointPickStyle style;
    std::vector<std::string> calls;
  } cases[] = {
      {PointPickStyle::Standard,
       {"clearcursorpoint()", "getcursorpoint(true) -> 0", "getcursorpoint(true) -> 2",
        "getcursorpoint(true) -> 1", "clearcursorpoint()"}},
      {PointPickStyle::StandardAtLeastOne,
       {"clearcursorpoint()", "getcursorpoint(true) -> 0", "getcursorpoint(true) -> 2",
        "clearcursorpoint()"}},
      {PointPickStyle::Leader,
       {"clearcursorpoint()", "getcursorpoint(false) -> 0", "getcursorpoint(false) -> 2",
        "cancelcursorpoint()"}},
  };
  for (const auto& c : cases) {
    Drawing drawing;
    FakeUser user;
    user.points.push_back({{3, 4}, {"point"}});
    DrawingHost host(drawing, user);
    std::vector<std::string> calls;
    PollingHost polling(host, calls, {0, 2, 1});
    EXPECT_EQ((Point{3, 4}), pickPoint(polling, c.style));
    EXPECT_EQ(testing::Lines(c.calls), testing::Lines(calls));
  }
}

}  // namespace
}  // namespace cad::host_test

namespace cad::host_test {
namespace {

// A point the drawing cannot hold is the user's slip: a script stops at its line, a
// person is told and asked again; no program ever gets it.
TEST(PickPoint, APointBeyondTheDrawingsBoundsIsRefusedAtThePick) {
  for (const bool person : {false, true}) {
    Drawing drawing;
    FakeUser user;
    user.asksAgain = person;
    user.points.push_back({{1e308, 1e308}, {"session:7"}});
    user.points.push_back({{-2e12, 0}, {"session:8"}});
    user.points.push_back({{1e12, -1e12}, {"session:9"}});
    DrawingHost host(drawing, user);
    if (!person) {
      try {
        pickPoint(host, PointPickStyle::Standard);
        FAIL() << "a script's point beyond the bounds was taken";
      } catch (const ScriptMismatch& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("session:7")) << e.what();
      }
      continue;
    }
    EXPECT_EQ((Point{1e12, -1e12}), pickPoint(host, PointPickStyle::Standard));
    EXPECT_EQ((std::vector<std::string>{
                  "the point (1E+308, 1E+308) lies beyond the drawing's bounds (x and y within ±1e12)",
                  "the point (-2000000000000, 0) lies beyond the drawing's bounds (x and y within ±1e12)"}),
              user.refusals);
  }
}

}  // namespace
}  // namespace cad::host_test
