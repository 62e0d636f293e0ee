// Hand-made SFC files of every feature, as the format's descriptions show them: what
// each becomes in the drawing, and that what the drawing does not model is carried and
// written back as it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/drawing/clothoid_form.h"
#include "common/geometry/clothoid_series.h"
#include "sfc_test_support.h"

namespace cad {
namespace {

using test::readSfcText;
using test::sfcDrawingFile;

// The one top-level entity of a file holding one entity feature.
const Entity& only(const Drawing& d) {
  // The check is EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
  // returning void.
  EXPECT_EQ(1u, d.topLevel().size());
  return d.at(d.topLevel().front());
}

// Compares each coordinate within a tolerance, for points that come through rotation, scaling or a
// clothoid series; 1e-9 unless given.
void near(Point want, Point got, double tolerance = 1e-9) {
  EXPECT_NEAR(want.x, got.x, tolerance);
  EXPECT_NEAR(want.y, got.y, tolerance);
}

// One case: the instance text of a single feature, a check run on the drawing read from a file
// holding it, and the label that names the case in the trace.
struct FeatureCase {
  const char* what;
  std::string feature;
  std::function<void(const Drawing&)> check;
};

TEST(SfcReader, EveryModelledFeatureBecomesItsEntity) {
  const FeatureCase cases[] = {
      {"a line on layer 1 in red, width 0.35, continuous",
       R"(line_feature('1','2','1','4','0.000000','0.000000','100.000000','50.000000'))",
       [](const Drawing& d) {
         const Entity& e = only(d);
         EXPECT_EQ((Line{{0, 0}, {100, 50}}), std::get<Line>(e.shape));
         EXPECT_EQ(1, e.layer);
         // The four leading codes are layer 1, colour 2, line type 1 and width 4. They become
         // layer 1, pure red, style 0 and pen width 1.
         EXPECT_EQ((Pen{{255, 0, 0}, 1, 0}), e.pen);
       }},
      {"a polyline on the dimension layer in a user colour, dashed",
       R"(polyline_feature('2','17','2','3','3','(0.000000,10.000000,10.000000)','(0.000000,0.000000,5.000000)'))",
       [](const Drawing& d) {
         const Entity& e = only(d);
         EXPECT_EQ((Polyline{{{0, 0}, {10, 0}, {10, 5}}, 0}), std::get<Polyline>(e.shape));
         EXPECT_EQ(4500, e.layer);  // D-STR-DIM takes its standard number
         // Colour 17, a user colour, reads as 10,20,30, and line type 2 as style 1; the polyline's
         // kind is 0.
         EXPECT_EQ((Pen{{10, 20, 30}, 1, 1}), e.pen);
       }},
      {"a circle", R"(circle_feature('1','1','1','3','5.000000','6.000000','7.500000'))",
       [](const Drawing& d) { EXPECT_EQ((Circle{{5, 6}, 7.5}), std::get<Circle>(only(d).shape)); }},
      {"an arc counterclockwise",
       R"(arc_feature('1','1','1','3','0.000000','0.000000','10.000000','0','30.0000000000000','120.000000000000'))",
       [](const Drawing& d) { EXPECT_EQ((Arc{{0, 0}, 10, 30, 120}), std::get<Arc>(only(d).shape)); }},
      {"an arc clockwise is the same arc counterclockwise from its end",
       R"(arc_feature('1','1','1','3','0.000000','0.000000','10.000000','1','30.0000000000000','120.000000000000'))",
       [](const Drawing& d) { EXPECT_EQ((Arc{{0, 0}, 10, 120, 30}), std::get<Arc>(only(d).shape)); }},
      {"a text: its box's width over its characters, paper sizes at the scale of 1:100",
       R"(text_string_feature('1','2','1',\'擁壁 A-1\','100.000000','200.000000','500.000000','2000.000000','0.000000','90.0000000000000','0.00000000000000','7','1'))",
       [](const Drawing& d) {
         const auto& t = std::get<FixedText>(only(d).shape);
         EXPECT_EQ("擁壁 A-1", t.text);
         EXPECT_EQ((Point{100, 200}), t.at);
         EXPECT_EQ(90, t.angle);
         EXPECT_EQ(6, t.origin);  // top left
         // The height 500 is a paper size; divided by the scale of 100 checked below, it gives 5.
         EXPECT_DOUBLE_EQ(5, t.size.height);
         EXPECT_DOUBLE_EQ(5, t.size.width);  // 2000 over 8 half-width cells, a full one 500
         EXPECT_EQ(100, d.scaleA);
         EXPECT_EQ(1, d.scaleB);
       }},
      {"a spline: the curve through the ends of its Bezier pieces",
       R"(spline_feature('1','1','1','3','1','7','(0,1,2,3,4,5,6)','(0,1,1,0,-1,-1,0)'))",
       [](const Drawing& d) {
         // Seven control points make two cubic Bezier pieces sharing (3,0). The polyline keeps
         // their ends, (0,0), (3,0) and (6,0), where every y is 0, and takes kind 2.
         EXPECT_EQ((Polyline{{{0, 0}, {3, 0}, {6, 0}}, 2}), std::get<Polyline>(only(d).shape));
       }},
      {"a point marker (dot)",
       R"(point_marker_feature('1','2','5.000000','5.000000','3','0.00000000000000','1.00000000000000'))",
       [](const Drawing& d) { EXPECT_EQ((MarkSymbol{{5, 5}, 2}), std::get<MarkSymbol>(only(d).shape)); }},
      {"a label of two points without text is an arrow, its head at the first",
       R"(label_feature('1','2','1','3','2','(0.000000,100.000000)','(0.000000,0.000000)','6','1.00000000000000','0','1',\'\','0.000000','0.000000','1.000000','1.000000','0.000000','0.00000000000000','0.00000000000000','1','1'))",
       [](const Drawing& d) { EXPECT_EQ((Arrow{{0, 0}, {100, 0}, 3}), std::get<Arrow>(only(d).shape)); }},
      {"a linear dimension: measured points at the projection lines' base points",
       R"(linear_dim_feature('1','2','1','3','0.000000','100.000000','200.000000','100.000000','1','0.000000','0.000000','0.000000','0.000000','0.000000','100.000000','1','200.000000','0.000000','200.000000','0.000000','200.000000','100.000000','10','1','0.000000','100.000000','1.00000000000000','10','1','200.000000','100.000000','1.00000000000000','1','1',\'200\','90.000000','110.000000','250.000000','300.000000','0.000000','0.00000000000000','0.00000000000000','1','1'))",
       [](const Drawing& d) {
         // The dimension line runs at y 100 from (0,100) to (200,100). The measured points are the
         // projection lines' bases, (0,0) and (200,0), and (0,100) gives the line's place.
         EXPECT_EQ((LinearDimension{{0, 0}, {200, 0}, {0, 100}, 0, "200"}),
                   std::get<LinearDimension>(only(d).shape));
       }},
      {"a dimension whose text stands right of its line runs the other way",
       R"(linear_dim_feature('1','2','1','3','0.000000','100.000000','200.000000','100.000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','10','1','0.000000','100.000000','1.00000000000000','10','1','200.000000','100.000000','1.00000000000000','1','1',\'200\','110.000000','90.000000','250.000000','300.000000','0.000000','180.000000000000','0.00000000000000','1','1'))",
       [](const Drawing& d) {
         // With both projection-line flags 0, the measured points are the dimension line's own
         // ends, and the text angle 180 becomes the dimension's angle.
         EXPECT_EQ((LinearDimension{{0, 100}, {200, 100}, {0, 100}, 180, "200"}),
                   std::get<LinearDimension>(only(d).shape));
       }},
      {"an arc-length dimension without projection lines measures the dimension arc's ends",
       R"(curve_dim_feature('1','2','1','3','0.000000','0.000000','50.000000','0.00000000000000','90.0000000000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','10','1','50.000000','0.000000','1.00000000000000','10','1','0.000000','50.000000','1.00000000000000','1','1',\'78.5\','40.000000','40.000000','250.000000','400.000000','0.000000','315.000000000000','0.00000000000000','1','1'))",
       [](const Drawing& d) {
         // Centre (0,0), radius 50 and angles 0 to 90 put the arc's ends at (50,0) and (0,50),
         // compared within a tolerance.
         const auto& a = std::get<ArcDimension>(only(d).shape);
         EXPECT_EQ((Point{0, 0}), a.centre);
         EXPECT_EQ(50, a.radius);
         near({50, 0}, a.a);
         near({0, 50}, a.b);
         EXPECT_EQ("78.5", a.text);
       }},
  };
  for (const FeatureCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    // Each file holds the one feature inside sfcDrawingFile's frame, and any warning fails the
    // case.
    const Drawing d = readSfcText(sfcDrawingFile({c.feature}), &warnings);
    c.check(d);
    // gtest streams the message only when the check fails, so front() is reached only when a
    // warning is present.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

TEST(SfcReader, AClothoidBecomesTheClothoidGroupOfTheCurveTools) {
  struct ClothoidCase {
    const char* what;
    std::string direction, start, end;
    std::vector<Attribute> attributes;
    double firstLength;  // metres from the origin of the polyline's first vertex
  };
  const ClothoidCase cases[] = {
      {"from its origin, to the left", "0", "0.000000", "25000.000000",
       {{"A", 50.0}, {"R", 100.0}, {"L", 25.0}}, 0},
      {"to the right: A negative", "1", "0.000000", "25000.000000",
       {{"A", -50.0}, {"R", 100.0}, {"L", 25.0}}, 0},
      {"drawn toward its origin: the same curve", "0", "25000.000000", "0.000000",
       {{"A", 50.0}, {"R", 100.0}, {"L", 25.0}}, 0},
      {"a piece between two radii: the egg-shaped piece's group", "0", "10000.000000", "25000.000000",
       {{"A", 50.0}, {"R1", 250.0}, {"R2", 100.0}, {"L", 15.0}}, 10},
  };
  for (const ClothoidCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The feature places the curve at (1000,2000), turned 30 degrees. The parameter 50000 and
    // lengths 0 to 25000 are in thousandths, giving A 50 and L 25, so R = A²/L = 2500/25 = 100.
    // The egg-shaped piece from 10000 to 25000 gives R1 = 2500/10 = 250, R2 = 100 and L = 15.
    const Drawing d = readSfcText(sfcDrawingFile({"clothoid_feature('1','2','1','3','1000.000000','2000.000000','50000.000000','" +
                                                  c.direction + "','30.0000000000000','" + c.start + "','" + c.end + "')"}));
    const Entity& e = only(d);
    const auto& group = std::get<Group>(e.shape);
    // Direction 1 makes A negative, while swapping start and end gives the same group.
    EXPECT_EQ(c.attributes, group.attributes);
    ASSERT_EQ(1u, group.members.size());
    // The group's one member is the clothoid's polyline, marked with kClothoidPolylineKind.
    const Entity& member = d.at(group.members.front());
    const auto& line = std::get<Polyline>(member.shape);
    EXPECT_EQ(kClothoidPolylineKind, line.kind);
    // The member takes the feature's layer 1 and colour 2, red.
    EXPECT_EQ(1, member.layer);
    EXPECT_EQ((Color{255, 0, 0}), member.pen.color);
    // A point every metre, placed as the curve tools place them.
    const double a = std::get<double>(c.attributes[0].value);
    std::vector<double> lengths;
    // Lengths run every metre from firstLength while below 25, then 25 itself: 26 points from the
    // origin, 16 for the egg-shaped piece.
    for (double s = c.firstLength; s < 25; s += 1) lengths.push_back(s);
    lengths.push_back(25);
    // The expected points come from clothoidPoints with the same A, origin and angle, and the
    // factor of 1000.
    const std::vector<Point> want = clothoidPoints(a, lengths, {1000, 2000}, 30, 1000);
    ASSERT_EQ(want.size(), line.points.size());
    for (std::size_t k = 0; k < want.size(); ++k) near(want[k], line.points[k], 1e-6);
  }
}

TEST(SfcReader, SubFiguresAreGroupsPlacedWithTheirTransformation) {
  // Two placements of one sub-figure: one on layer 2 at (1000,0), turned 90 with ratios 2, and one
  // on layer 1 with no change. The sub-figure holds a line, a circle and its sfig_org_feature.
  const Drawing d = readSfcText(sfcDrawingFile(
      {R"(sfig_locate_feature('2',\'部品\','1000.000000','0.000000','90.0000000000000','2.00000000000000','2.00000000000000'))",
       R"(sfig_locate_feature('1',\'部品\','0.000000','0.000000','0.00000000000000','1.00000000000000','1.00000000000000'))"},
      {R"(line_feature('1','2','1','3','0.000000','0.000000','10.000000','0.000000'))",
       R"(circle_feature('1','2','1','3','10.000000','0.000000','1.000000'))",
       R"(sfig_org_feature(\'部品\','4'))"}));
  // Two placements of one sub-figure yield two groups, each with its own transformed copies of the
  // members.
  ASSERT_EQ(2u, d.topLevel().size());
  const Entity& turned = d.at(d.topLevel()[0]);
  // The group takes the placement's layer 2, numbered 4500.
  EXPECT_EQ(4500, turned.layer);
  const auto& members = std::get<Group>(turned.shape).members;
  ASSERT_EQ(2u, members.size());
  const auto& line = std::get<Line>(d.at(members[0]).shape);
  // The line (0,0)-(10,0) is scaled by 2 to (0,0)-(20,0), turned a quarter to (0,0)-(0,20), and
  // moved by (1000,0) to (1000,0)-(1000,20).
  near({1000, 0}, line.p1);
  near({1000, 20}, line.p2);
  const auto& circle = std::get<Circle>(d.at(members[1]).shape);
  // The circle at (10,0) with radius 1 lands at (1000,20) with radius 2.
  near({1000, 20}, circle.centre);
  EXPECT_NEAR(2, circle.radius, 1e-12);
  // The second placement changes nothing, so its copy of the line stands as written.
  const auto& plain = std::get<Group>(d.at(d.topLevel()[1]).shape).members;
  EXPECT_EQ((Line{{0, 0}, {10, 0}}), std::get<Line>(d.at(plain[0]).shape));
}

TEST(SfcReader, UnevenRatiosScaleAlongThePlacedAxes) {
  // Turned a quarter and stretched 2 along its own x: a circle becomes a polyline.
  const Drawing d = readSfcText(sfcDrawingFile(
      {R"(sfig_locate_feature('1',\'G\','0.000000','0.000000','90.0000000000000','2.00000000000000','1.00000000000000'))"},
      {R"(line_feature('1','2','1','3','0.000000','0.000000','10.000000','0.000000'))",
       R"(circle_feature('1','2','1','3','0.000000','0.000000','1.000000'))", R"(sfig_org_feature(\'G\','3'))"}));
  const auto& members = std::get<Group>(only(d).shape).members;
  const auto& line = std::get<Line>(d.at(members[0]).shape);
  near({0, 20}, line.p2, 1e-9);  // x scaled by 2, then turned onto y
  const auto& ring = std::get<Polyline>(d.at(members[1]).shape);
  // The ring's first point, (0,2), is where (1,0) lands: stretched to (2,0), then turned a
  // quarter.
  near({0, 2}, ring.points.front(), 1e-9);
}

TEST(SfcReader, WithoutSubDrawingTheSheetIsTheDrawingInPaperMillimetres) {
  // Only the tables and a sheet are given. With no sub-drawing, the line keeps its paper
  // coordinates and the scale is 1 to 1.
  std::vector<std::string> features = test::sfcTables();
  features.push_back(R"(line_feature('1','2','1','3','10.000000','10.000000','831.000000','10.000000'))");
  features.push_back(R"(drawing_sheet_feature(\'枠\','1','1','841','594'))");
  const Drawing d = readSfcText(test::sfcFile(features));
  EXPECT_EQ((Line{{10, 10}, {831, 10}}), std::get<Line>(only(d).shape));
  EXPECT_EQ(1, d.scaleA);
  EXPECT_EQ(1, d.scaleB);
}

TEST(SfcReader, LayersAreNumberedByTheirNamesAndASecondScaleGoesToItsLayer) {
  std::vector<std::string> features = test::sfcTables();
  features.push_back(R"(layer_feature(\'断面\','0'))");
  features.push_back(R"(line_feature('1','2','1','3','0.000000','0.000000','1.000000','0.000000'))");
  features.push_back(R"(sfig_org_feature(\'平面図\','1'))");
  // The second line refers to the layer 断面 by code 3, and that layer comes out numbered 2.
  features.push_back(R"(line_feature('3','2','1','3','0.000000','0.000000','1.000000','0.000000'))");
  features.push_back(R"(sfig_org_feature(\'断面図\','1'))");
  // Ratio 0.002 gives the sub-drawing 平面図 a scale of 1:500, and 0.02 gives 断面図 1:50.
  features.push_back(
      R"(sfig_locate_feature('1',\'平面図\','0.000000','0.000000','0.00000000000000','0.00200000000000','0.00200000000000'))");
  features.push_back(
      R"(sfig_locate_feature('1',\'断面図\','400.000000','0.000000','0.00000000000000','0.02000000000000','0.02000000000000'))");
  features.push_back(R"(drawing_sheet_feature(\'一般図\','1','1','841','594'))");
  const Drawing d = readSfcText(test::sfcFile(features));
  EXPECT_EQ(500, d.scaleA);  // the first sub-drawing's
  EXPECT_EQ("基本レイヤ", d.layers.at(1).name);
  // Layer 1 holds only the line at the drawing's own scale of 500, and keeps 0.
  EXPECT_EQ(0, d.layers.at(1).scaleA);
  EXPECT_EQ("D-STR-DIM", d.layers.at(4500).name);
  EXPECT_EQ("断面", d.layers.at(2).name);
  EXPECT_EQ(50, d.layers.at(2).scaleA);  // all its entities lie in the 1:50 sub-drawing
  // Each placed sub-drawing is one top-level group.
  EXPECT_EQ(2u, d.topLevel().size());
}

TEST(SfcReader, FeaturesTheDrawingDoesNotModelAreCarriedAndWrittenBack) {
  // Ellipses, symbols, angular, radius and diameter dimensions, a label with text, a balloon,
  // hatches, tiles and the drawing's attributes: none of them becomes an entity.
  const std::vector<std::string> carried = {
      R"(ellipse_feature('1','2','1','3','0.000000','0.000000','20.000000','10.000000','30.0000000000000'))",
      R"(ellipse_arc_feature('1','2','1','3','0.000000','0.000000','20.000000','10.000000','0','30.0000000000000','10.0000000000000','200.000000000000'))",
      R"(externally_defined_symbol_feature('1','1','2',\'方位\','5.000000','5.000000','0.00000000000000','1.00000000000000'))",
      R"(angular_dim_feature('1','2','1','3','0.000000','0.000000','50.000000','0.00000000000000','90.0000000000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','0','0.000000','0.000000','0.000000','0.000000','0.000000','0.000000','10','1','50.000000','0.000000','1.00000000000000','10','1','0.000000','50.000000','1.00000000000000','1','1',\'90°\','40.000000','40.000000','250.000000','400.000000','0.000000','0.00000000000000','0.00000000000000','1','1'))",
      R"(radius_dim_feature('1','2','1','3','0.000000','0.000000','50.000000','0.000000','6','1','50.000000','0.000000','1.00000000000000','1','1',\'R50\','20.000000','5.000000','250.000000','400.000000','0.000000','0.00000000000000','0.00000000000000','1','1'))",
      R"(diameter_dim_feature('1','2','1','3','-50.000000','0.000000','50.000000','0.000000','6','1','-50.000000','0.000000','1.00000000000000','6','1','50.000000','0.000000','1.00000000000000','1','1',\'φ100\','0.000000','5.000000','250.000000','400.000000','0.000000','0.00000000000000','0.00000000000000','2','1'))",
      R"(label_feature('1','2','1','3','3','(0.000000,50.000000,80.000000)','(0.000000,30.000000,30.000000)','6','1.00000000000000','1','1',\'D13@200\','50.000000','32.000000','250.000000','700.000000','0.000000','0.00000000000000','0.00000000000000','1','1'))",
      R"(balloon_feature('1','2','1','3','2','(0.000000,50.000000)','(0.000000,50.000000)','60.000000','60.000000','10.000000','6','1.00000000000000','1','1',\'A\','60.000000','60.000000','250.000000','250.000000','0.000000','0.00000000000000','0.00000000000000','5','1'))",
      R"(fill_area_style_colour_feature('1','2','1','0','()'))",
      R"(externally_defined_hatch_feature('1',\'sxf_hatch_style_1\','1','0','()'))",
      R"(fill_area_style_hatching_feature('1','2','(1,1,3,0.000000,0.000000,5.000000,45.0000000000000)','(2,2,3,0.000000,0.000000,5.000000,135.000000000000)','1','0','()'))",
      R"(fill_area_style_tiles_feature('1',\'sxf_hatch_style_7_symbol\','2','0.000000','0.000000','10.000000','0.00000000000000','10.000000','90.0000000000000','1.00000000000000','1.00000000000000','0.00000000000000','1','0','()'))",
      R"(drawing_attribute_feature(\'道路改良事業\',\'○○線改良工事\',\'\',\'平面図\',\'1\',\'平面図\',\'1:100\','2024','3','7',\'\',\'\'))",
  };
  // A closed square polyline and the composite_curve_org_feature that follows it go into the
  // second list of every file.
  const std::vector<std::string> composite = {
      R"(polyline_feature('1','1','1','3','5','(0.000000,10.000000,10.000000,0.000000,0.000000)','(0.000000,0.000000,10.000000,10.000000,0.000000)'))",
      R"(composite_curve_org_feature('1','1','3','0'))"};
  for (const std::string& feature : carried) {
    SCOPED_TRACE(feature);
    const std::string file =
        sfcDrawingFile({feature, R"(line_feature('1','2','1','3','0.000000','0.000000','1.000000','0.000000'))"},
                       composite);
    const Drawing d = readSfcText(file);
    // The carried feature adds no top-level entity.
    EXPECT_EQ(1u, d.topLevel().size());  // the line alone
    // The written file must hold each carried feature's text unchanged once it is encoded to
    // CP932.
    const std::string written = test::sfcTextOf(d);
    EXPECT_NE(std::string::npos, written.find(test::cp932(feature))) << "not written back as it stood";
  }
}

}  // namespace
}  // namespace cad
