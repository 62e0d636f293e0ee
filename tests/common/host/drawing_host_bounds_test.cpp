// What the host keeps: numbers within the drawing's bounds only, so that every saved
// drawing reads back, and arcs with both angles in [0, 360).
#include <cmath>
#include <functional>
#include <limits>

#include "host_fixture.h"

namespace cad::host_test {
namespace {

using BoundsTest = HostTest;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each operation handed a number out of bounds is misuse naming the operation and the
// number, and leaves the drawing as it was.
TEST_F(BoundsTest, NumbersOutOfBoundsAreRefusedAndChangeNothing) {
  const Position line = host.positionOf(putLine({0, 0}, {10, 0}));
  const Position group = host.positionOf(put(Group{}));
  const struct {
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {[&] { host.addline(0, 0, kNaN, 1); }, "addline: p2.x is not a finite number (nan)"},
      {[&] { host.addcircle(0, 0, 2e12); }, "addcircle: radius is 2e+12, beyond ±1e12"},
      {[&] { host.addarc(0, 0, 1, 0, 1e308); }, "addarc: endAngle is 1e+308, beyond ±1e12"},
      {[&] {
         const double xy[] = {0, 0, 1, -kInf};
         host.addpolyline2(xy, 2, 0);
       },
       "addpolyline2: points[1].y is not a finite number (-inf)"},
      {[&] { host.addfixedtext("a", 0, 0, kInf, 0); }, "addfixedtext: angle is not a finite"},
      {[&] { host.addfixedtext(kNaN, 0, 0, 0, 0); }, "addfixedtext: the number shown is not"},
      {[&] { host.adddimensionsingle(0, 0, 1e13, 0, 0, 1, 0); },
       "adddimensionsingle: p2.x is 1e+13, beyond ±1e12"},
      {[&] { host.adddimensionarc(0, 0, 1, 0, 0, 1, kNaN); }, "adddimensionarc: radius is not"},
      {[&] { host.addgroupline(group, 0, 0, 0, 3e12); }, "addgroupline: p2.y is 3e+12"},
      {[&] { host.setline(line, 0, 0, -1e13, 0); }, "setline: p2.x is -1e+13"},
      {[&] { host.rotateat(line, 0, 0, kNaN); }, "rotateat: angle is not a finite"},
      {[&] { host.rotateat(line, 9e11, 9e11, 180); }, "rotateat: the turn would carry entity #1"},
      {[&] { host.addgroupattribute(group, "比", kNaN); },
       "addgroupattribute: 比 is not a finite number"},
      {[&] { host.setgroupattribute2(group, "比", -kInf); }, "setgroupattribute2: 比 is not"},
      {[&] { host.setmodalfixedtextsize(2.5, 2e12, 0, 0); },
       "setmodalfixedtextsize: height is 2e+12"},
      {[&] { host.setmodaldimparameter(0, 0, kNaN, 0, 0); }, "setmodaldimparameter: p3 is not"},
      {[&] { host.setmodaldimtextattributeex(false, false, 0, kInf); },
       "setmodaldimtextattributeex: height is not"},
      {[&] { host.Database().addArcDimension(0, 0, kNaN, 2, 0, 90, 0, Pen{}); },
       "addArcDimension: r is not"},
      // A colour component beyond 0..255 would be saved where no reader takes it back.
      {[&] { host.setpencolor(line, 0, 256, 0); }, "setpencolor: green is 256, not 0 to 255"},
      {[&] { host.setmodalpencolor(-1, 0, 0); }, "setmodalpencolor: red is -1, not 0 to 255"},
  };
  const ModalState modalBefore = drawing.modal;
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const HostMisuse& e) {
      EXPECT_EQ(c.message, std::string(e.what()).substr(0, c.message.size())) << e.what();
    }
  }
  EXPECT_EQ(2u, drawing.size());
  const Line& kept = std::get<Line>(drawing.at(1).shape);
  EXPECT_EQ((Point{10, 0}), kept.p2);
  EXPECT_TRUE(std::get<Group>(drawing.at(2).shape).attributes.empty());
  EXPECT_EQ(modalBefore.fixedText, drawing.modal.fixedText);
  EXPECT_EQ(modalBefore.dimensionParameters, drawing.modal.dimensionParameters);
  EXPECT_EQ(modalBefore.pen, drawing.modal.pen);
  EXPECT_EQ(Color{}, drawing.at(1).pen.color);
}

// A double attribute need only be finite; coordinates at the bound itself are kept.
TEST_F(BoundsTest, NumbersAtTheBoundAreKept) {
  host.addline(-1e12, 0, 1e12, 1e12);
  const Position group = host.addgroup();
  host.addgroupattribute(group, "big", 1e300);
  EXPECT_EQ(2u, drawing.size());
}

// An arc is kept with both angles in [0, 360), sweeping as it was handed when that
// is less than a full turn.
TEST_F(BoundsTest, ArcsKeepBothAnglesFromZeroToBelow360) {
  const struct {
    double start, end, keptStart, keptEnd;
  } cases[] = {{-30, 60, 330, 60}, {10, 450, 10, 90}, {-90, -450, 270, 270}, {0, 360, 0, 0}};
  for (const auto& c : cases) {
    const Position arc = host.addarc(1, 2, 5, c.start, c.end);
    double cx, cy, r, start, end;
    host.getarc(arc, cx, cy, r, start, end);
    EXPECT_EQ(c.keptStart, start) << c.start << " to " << c.end;
    EXPECT_EQ(c.keptEnd, end) << c.start << " to " << c.end;
  }
}

}  // namespace
}  // namespace cad::host_test
