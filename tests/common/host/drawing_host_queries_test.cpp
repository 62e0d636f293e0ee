/*
 * Covers the host's read-back calls: intersections of two entities, polyline points, the measured
 * text a dimension carries, the modal state given to new entities, layer data and scale, and the
 * dimension style. getintersectionpoints takes no entities and copies out the points found by the
 * last getintersectionpointcount, so the count must be asked for first. It writes x then y for
 * each point, up to the number asked for and to what the buffer holds.
 */
#include <functional>

#include "host_fixture.h"

namespace cad::host_test {
namespace {

using QueriesTest = HostTest;

TEST_F(QueriesTest, IntersectionCountAndPointsOfTwoEntities) {
  const Position line = host.addline(0, 0, 10, 10);
  const Position other = host.addline(0, 10, 10, 0);
  const Position parallel = host.addline(0, 1, 10, 11);
  const Position circle = host.addcircle(5, 5, 2);
  const Position text = host.addfixedtext("A", 5, 5, 0, 0);

  // The two diagonals of the square from (0,0) to (10,10) cross once, at (5,5).
  EXPECT_EQ(host.getintersectionpointcount(line, other), 1);
  std::array<double, 20> buffer{};
  host.getintersectionpoints(1, buffer);
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(buffer[1], 5);

  // Parallel lines give 0, and so does a text. The other diagonal passes through the centre of the
  // radius-2 circle at (5,5), which gives 2.
  EXPECT_EQ(host.getintersectionpointcount(line, parallel), 0);
  EXPECT_EQ(host.getintersectionpointcount(line, text), 0);
  EXPECT_EQ(host.getintersectionpointcount(other, circle), 2);

  // Only the points asked for, and only what fits, are written.
  std::array<double, 3> small{-1, -1, -1};
  // The last count found the circle's two points. Asking for 5 with room for three doubles writes
  // whole pairs only, so one point is written and small[2] keeps -1.
  host.getintersectionpoints(5, small);
  EXPECT_EQ(small[2], -1);
  EXPECT_NE(small[0], -1);
  buffer.fill(-1);
  // Asking for 1 point writes two doubles and leaves the third untouched.
  host.getintersectionpoints(1, buffer);
  EXPECT_EQ(buffer[2], -1);
}

TEST_F(QueriesTest, LineMeetsASplinePolylineOnce) {
  const std::array<double, 8> xy{0, 0, 10, 5, 20, 0, 30, 5};
  // With 2 as the last argument the four points are taken as a spline, and the vertical line x =
  // 15 crosses the curve once. The polyline still reports the four points it was given, not the
  // sampled curve.
  const Position spline = host.addpolyline2(xy, 4, 2);
  const Position line = host.addline(15, -10, 15, 10);
  EXPECT_EQ(host.getintersectionpointcount(line, spline), 1);
  std::int32_t count = 0;
  host.getpolylinecount(spline, count);
  EXPECT_EQ(count, 4);
  double x = 0, y = 0;
  host.getpolylinepoint(spline, 3, x, y);
  EXPECT_EQ((Point{x, y}), (Point{30, 5}));
  EXPECT_THROW(host.getpolylinepoint(spline, 4, x, y), HostMisuse);
  // A count of 5 needs ten doubles and only eight are given, so the call is misuse.
  EXPECT_THROW(host.addpolyline2(xy, 5, 2), HostMisuse);
}

TEST_F(QueriesTest, DimensionsCarryTheirMeasuredValue) {
  const struct {
    const char* name;
    std::function<Position()> add;
    const char* text;
  } cases[] = {
      {"horizontal", [&] { return host.adddimensionsingle(0, 0, 600.5, 300, 0, -50, 0); }, "600.5"},
      {"vertical", [&] { return host.adddimensionsingle(0, 0, 600.5, 300, -50, 0, 90); }, "300"},
      {"whole", [&] { return host.adddimensionsingle(1000, 0, 0, 0, 0, 0, 180); }, "1000"},
      {"rounded", [&] { return host.adddimensionsingle(0, 0, 12.345, 0, 0, 0, 0); }, "12.3"},
      {"quarter arc", [&] { return host.adddimensionarc(0, 0, 100, 0, 0, 100, 120); }, "157.1"},
      {"arc through 0", [&] { return host.adddimensionarc(0, 0, 0, -100, 100, 0, 100); }, "157.1"},
      {"one direction: full turn", [&] { return host.adddimensionarc(0, 0, 0, 50, 0, 80, 60); },
       "314.2"},
  };
  // Values are rounded to one decimal, so 12.345 gives "12.3" and a quarter of a circle of radius
  // 100, about 157.08, gives "157.1". Whole values carry no decimal point, as "1000" and "300".
  // The last argument picks the measured direction: 0 gives the x distance 600.5 and 90 gives the
  // y distance 300.
  for (const auto& c : cases) {
    const Entity& entity = drawing.at(host.handleAt(c.add()));
    // The visit reads the text member of whichever shape has one, so the single and arc dimensions
    // share one check. A shape without text gives "".
    const std::string text = std::visit(
        [](const auto& shape) -> std::string {
          if constexpr (requires { shape.text; }) return shape.text;
          return "";
        },
        entity.shape);
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST_F(QueriesTest, ObjectModelArcDimensionHasItsOwnPenAndLayerAndIsSelected) {
  host.addline(0, 0, 1, 0);
  const Pen pen{{255, 0, 0}, 1, 0};
  // Centre (10,0) and radius 100 with angles 270 to 0 give a = (10,-100) and b = (110,0). The 120
  // is stored as the dimension's radius, and the quarter arc measures 157.1. The given pen and
  // layer are used, not the modal ones, and the new dimension becomes the selection head.
  const Position p = host.Database().addArcDimension(10, 0, 100, 120, 270, 0, 4500, pen);
  const Entity& entity = drawing.at(host.handleAt(p));
  EXPECT_EQ(entity.layer, 4500);
  EXPECT_EQ(entity.pen, pen);
  const auto& dimension = std::get<ArcDimension>(entity.shape);
  EXPECT_EQ(dimension.a, (Point{10, -100}));
  EXPECT_EQ(dimension.b, (Point{110, 0}));
  EXPECT_EQ(dimension.radius, 120);
  EXPECT_EQ(dimension.text, "157.1");
  EXPECT_EQ(host.getselectheadposition(), p);
}

TEST_F(QueriesTest, NewEntitiesTakeTheModalState) {
  host.setmodalpencolor(0, 255, 0);
  host.setmodalpenwidth(2);
  host.setmodalpenstyle(0);
  host.setmodallayer(77);  // no layer data: allowed
  host.setmodalfixedtextsize(2.5, 3, 0, 0);
  const Position arrow = host.addarrow(1, 2, 3, 4, 3);
  // Given a number, addfixedtext stores it as text, so 2.5 reads back as "2.5".
  const Position number = host.addfixedtext(2.5, 10, 20, 90, 4);
  const Entity& a = drawing.at(host.handleAt(arrow));
  EXPECT_EQ(a.pen, (Pen{{0, 255, 0}, 2, 0}));
  EXPECT_EQ(a.layer, 77);
  EXPECT_EQ(std::get<Arrow>(a.shape).from, (Point{1, 2}));
  EXPECT_EQ(std::get<Arrow>(a.shape).to, (Point{3, 4}));
  std::string text;
  double x, y, angle;
  std::int16_t origin;
  host.getfixedtext(number, text, x, y, angle, origin);
  EXPECT_EQ(text, "2.5");
  EXPECT_EQ((std::array{x, y, angle}), (std::array{10.0, 20.0, 90.0}));
  EXPECT_EQ(origin, 4);
  EXPECT_EQ(std::get<FixedText>(drawing.at(host.handleAt(number)).shape).size,
            (TextSize{2.5, 3, 0, 0}));
  std::int16_t r, g, b;
  host.getpencolor(number, r, g, b);
  EXPECT_EQ((std::array{r, g, b}), (std::array<std::int16_t, 3>{0, 255, 0}));
  std::int32_t layer = 0;
  // The modal layer reads back as 77 even though no layer data exists for it.
  host.getsysmodallayer(layer);
  EXPECT_EQ(layer, 77);
}

TEST_F(QueriesTest, LayerDataAndScale) {
  drawing.layers[6510] = Layer{"D-MTR-TXT", {1, 2, 3, 4}, 1, 50};
  drawing.scaleA = 1;
  drawing.scaleB = 100;
  std::string name;
  std::int16_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
  std::int32_t a = 0, b = 0;
  // A layer with no data gives false. For 6510 the name and all six values come back as stored.
  EXPECT_FALSE(host.getlayerdata(4500, name, v1, v2, v3, v4, a, b));
  ASSERT_TRUE(host.getlayerdata(6510, name, v1, v2, v3, v4, a, b));
  EXPECT_EQ(name, "D-MTR-TXT");
  EXPECT_EQ((std::array{v1, v2, v3, v4}), (std::array<std::int16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ((std::array{a, b}), (std::array<std::int32_t, 2>{1, 50}));
  // GetScale gives scaleA and scaleB as set on the drawing.
  host.GetScale(a, b);
  EXPECT_EQ((std::array{a, b}), (std::array<std::int32_t, 2>{1, 100}));
}

TEST_F(QueriesTest, DimensionStyleReadsBackWhatWasWritten) {
  host.setmodaldimparameter(1, 0, 3, 4, 5);
  host.setmodaldimtextattributeex(true, false, 7, 2.5);
  double p[5];
  host.getmodaldimparameter(p[0], p[1], p[2], p[3], p[4]);
  EXPECT_EQ((std::array{p[0], p[1], p[2], p[3], p[4]}), (std::array{1.0, 0.0, 3.0, 4.0, 5.0}));
  bool f1 = false, f2 = true;
  std::int16_t code = 0;
  double height = 0;
  host.getmodaldimtextattributeex(f1, f2, code, height);
  EXPECT_TRUE(f1);
  EXPECT_FALSE(f2);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(height, 2.5);
}

}  // namespace
}  // namespace cad::host_test
