// Quellin run end to end: the dialog driven by a script, the drawing afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>

#include "clothoid/messages.h"
#include "common/files/drawing_file.h"
#include "clothoid/quellin_program.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "tests/support/scripted_session.h"

namespace quellin {
namespace {

using cad::Drawing;
using cad::Entity;
using cad::Point;

// The example inputs are found through the SUITE_SOURCE_DIR macro set when the suite is compiled,
// not through the working directory.
const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/clothoid";

// Reads the whole file into one string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program's main under a script against drawing d, which the run changes in place. The
// result carries the exit outcome and the transcript of boxes, dialogs and picks.
cad::testing::ScriptedRun RunQuellin(Drawing& d, const std::string& script) {
  return cad::testing::RunScripted(kProgram, QuellinMain, &d, script);
}

// The drawing after running the script on an empty one; the run must end normally.
Drawing Drawn(const std::string& script) {
  // EXPECT rather than ASSERT, so a failed run still returns what was drawn and the caller's own
  // checks still report.
  Drawing d;
  const auto run = RunQuellin(d, script);
  EXPECT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  return d;
}

// The transcript line of a plain OK box with this text, answered OK.
std::string OkBox(const std::string& text) {
  // Matches the transcript line for a box titled ｸﾛｿｲﾄﾞ that has only an OK button and is closed
  // with OK.
  return "message box [ｸﾛｿｲﾄﾞ] " + text + " (OK) -> OK";
}

// Keeps the drawing order among entities of one shape, so tests can index the result (groups[0] is
// the first group drawn).
template <class Shape>
std::vector<const Entity*> TopLevel(const Drawing& d) {
  std::vector<const Entity*> out;
  for (cad::Handle h : d.topLevel()) {
    if (std::holds_alternative<Shape>(d.at(h).shape)) out.push_back(&d.at(h));
  }
  return out;
}

// std::get throws std::bad_variant_access if the entity is not a group.
std::vector<cad::Attribute> AttributesOf(const Entity& group) {
  return std::get<cad::Group>(group.shape).attributes;
}

std::vector<std::string> Names(const std::vector<cad::Attribute>& attributes) {
  std::vector<std::string> out;
  for (const cad::Attribute& a : attributes) out.push_back(a.name);
  return out;
}

std::vector<double> Values(const std::vector<cad::Attribute>& attributes) {
  std::vector<double> out;
  // Every attribute checked here holds a number; std::get throws if one holds another type.
  for (const cad::Attribute& a : attributes) out.push_back(std::get<double>(a.value));
  return out;
}

// With no drawing host, the program shows one box and ends with kExitProgramEnded, so the
// transcript holds nothing else.
TEST(QuellinSession, WithoutAHostItSaysSoAndEnds) {
  const auto run = cad::testing::RunScripted(kProgram, QuellinMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ(OkBox("CADがインストールされていません。終了します。") + "\n", run.transcript);
}

// Input that cannot be drawn gets its message; nothing is drawn and the dialog comes
// back with the values as typed.
TEST(QuellinSession, RefusesInputBeforeDrawingAndKeepsTheValues) {
  // Each case edits the dialog and expects the refusal box answered OK. It also names one control
  // line that must still show the edited value when the dialog returns.
  struct Case {
    const char* edits;
    std::string message;
    const char* kept;  // a control line of the dialog shown again
  };
  const Case cases[] = {
      {"type Text1 \"0\"", kZeroParameter, "Text1: text box text \"0\""},
      {"type Text3 \"0\"", kZeroParameter, "Text3: text box text \"0\""},
      {"tick Check1\ntype Text2 \"0\"", kZeroParameter, "Text2: text box text \"0\""},
      {"type Text1 \"abc\"", "「パラメータ(m)」に数値を入力してください。",
       "Text1: text box text \"abc\""},
      {"type Text3 \"\"", "「接円の半径(m) KE」に数値を入力してください。",
       "Text3: text box text \"\""},
      {"tick Check1\ntype Text2 \"x\"", "「接円の半径(m) KAE」に数値を入力してください。",
       "Text2: text box text \"x\""},
      {"tick Check2\ntype Text5 \"five\"", "「外側の幅員(KE)」に数値を入力してください。",
       "Text5: text box text \"five\""},
      {"tick Check3\ntype Text6 \"\"", "「内側の幅員(KA)」に数値を入力してください。",
       "Text6: text box text \"\""},
      {"tick Check1\ntick Check3\ntype Text7 \"?\"",
       "「内側の幅員(KEE)」に数値を入力してください。", "Text7: text box text \"?\""},
      {"type Text8 \"0.5m\"", "「座標計算間隔(m)」に数値を入力してください。",
       "Text8: text box text \"0.5m\""},
      {"type Text9 \"一\"", "「座標計算基準(m)」に数値を入力してください。",
       "Text9: text box text \"一\""},
      {"type Text1 \"-100\"", kNegativeParameter, "Text1: text box text \"-100\""},
      {"tick Check1\ntype Text2 \"50\"", kEggRadiiReversed, "Text2: text box text \"50\""},
      {"type Text8 \"0\"", kStepNotPositive, "Text8: text box text \"0\""},
      {"type Text8 \"-1\"", kStepNotPositive, "Text8: text box text \"-1\""},
      {"type Text9 \"-1\"", kBaseNegative, "Text9: text box text \"-1\""},
      {"tick Check2\ntype Text4 \"-5\"", kWidthNegative, "Text4: text box text \"-5\""},
      {"tick Check1\ntick Check2", kEggWidthWithoutLength,
       "Check2: check box \"外側に幅員線を作図する\" ticked"},
      {"tick Check3\ntype Text7 \"100\"", kInnerWidthTooLarge, "Text7: text box text \"100\""},
      {"type Text8 \"0.001\"", kTooManyPoints, "Text8: text box text \"0.001\""},
      {"type Text1 \"1e200\"\ntype Text3 \"1e-200\"", kNotComputable,
       "Text3: text box text \"1e-200\""},
      {"type Text3 \"50\"", kTurnsTooFar, "Text3: text box text \"50\""},
      {"tick Check2\ntype Text4 \"1e10\"", kNotComputable, "Text4: text box text \"1e10\""},
      {"tick Check3\ntype Text6 \"1e10\"\ntype Text7 \"1e10\"\nuntick Check5", kNotComputable,
       "Text6: text box text \"1e10\""},
  };
  for (const Case& c : cases) {
    Drawing d;
    // After the edits, the script clicks OK, answers the box this case expects, and then leaves
    // with 終了.
    const auto run = RunQuellin(d, std::string(c.edits) + "\nclick OK\nok \"" + c.message +
                                       "\"\nclick 終了\n");
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << c.edits << ": " << run.outcome.error;
    // A refusal draws nothing, so the drawing stays empty.
    EXPECT_EQ(0u, d.size()) << c.edits;
    const std::size_t box = run.transcript.find(OkBox(c.message));
    ASSERT_NE(std::string::npos, box) << c.edits << "\n" << run.transcript;
    // The kept value is searched for only from the dialog shown after the box, so the dialog's
    // first showing cannot satisfy the check.
    const std::size_t shown = run.transcript.find("dialog Form1 \"クロソイド\" shown", box);
    ASSERT_NE(std::string::npos, shown) << c.edits;
    // In the transcript, control lines sit indented by two spaces under the dialog header.
    EXPECT_NE(std::string::npos, run.transcript.find(std::string("  ") + c.kept, shown))
        << c.edits << "\n" << run.transcript.substr(shown);
    // The origin prompt never appears, so every refusal in this table comes before the origin
    // pick.
    EXPECT_EQ(std::string::npos, run.transcript.find("配置点(KA)")) << c.edits;
  }
}

// An origin picked so near the drawing's bound that the curve would run past it: the
// message after the pick, nothing drawn, and the dialog back.
TEST(QuellinSession, AnOriginThatPutsTheCurveBeyondTheBoundsIsRefused) {
  Drawing d;
  // The default curve runs about 97 500 units in x from its origin, so from this pick its points
  // pass the drawing's bound; kNotComputable therefore comes only after the pick.
  const auto run = RunQuellin(d, "click OK\nok \"配置点(KA)を指定してください。\"\npoint 999999990000,0\nok \"" +
                                     std::string(kNotComputable) + "\"\nclick 終了\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(0u, d.size());
  // The dialog is searched for only after the refusal box, so it must come back after the refusal.
  EXPECT_NE(std::string::npos, run.transcript.find("dialog Form1 \"クロソイド\" shown",
                                                   run.transcript.find(OkBox(kNotComputable))));
}

// The defaults: "右曲り", one spline grouped as the clothoid group, the tangent arc at the
// end with the line from its centre; the dialog comes back for the next OK.
TEST(QuellinSession, DefaultsDrawAGroupedSplineWithItsTangentArc) {
  Drawing d;
  const auto run = RunQuellin(
      d, "click OK\nok \"配置点(KA)を指定してください。\"\npoint 1000,2000\nclick 終了\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  // The origin prompt is a system-modal OK/Cancel box titled 配置点, followed by the picked point.
  EXPECT_NE(std::string::npos,
            run.transcript.find("message box [配置点] 配置点(KA)を指定してください。 "
                                "(OK/Cancel, system-modal) -> OK\npoint (1000, 2000)\n"))
      << run.transcript;
  // Top level holds the group first, then the tangent arc, then the line from the arc's centre.
  ASSERT_EQ(3u, d.topLevel().size());
  const Entity& group = d.at(d.topLevel()[0]);
  EXPECT_EQ((std::vector<std::string>{"A", "R", "L"}), Names(AttributesOf(group)));
  // A is negative for the default right bend, and L is A²/R = 10000/100 = 100.
  EXPECT_EQ((std::vector<double>{-100, 100, 100}), Values(AttributesOf(group)));
  const auto& members = std::get<cad::Group>(group.shape).members;
  ASSERT_EQ(1u, members.size());
  const auto& spline = std::get<cad::Polyline>(d.at(members[0]).shape);
  // The default line is a polyline of kind 2 with a sample every metre: L 100 at step 1 gives 101
  // points.
  EXPECT_EQ(2, spline.kind);
  ASSERT_EQ(101u, spline.points.size());
  EXPECT_EQ((Point{1000, 2000}), spline.points.front());
  const Point end = spline.points.back();
  // Dividing by 1000 turns the drawing units back into metres, which gives the worked values; y is
  // negative for the right bend.
  EXPECT_NEAR(97.5288, (end.x - 1000) / 1000, 0.00005);
  EXPECT_NEAR(-16.3714, (end.y - 2000) / 1000, 0.00005);

  const auto& arc = std::get<cad::Arc>(d.at(d.topLevel()[1]).shape);
  // The radius is R in drawing units: 100 m × 1000.
  EXPECT_EQ(100000, arc.radius);
  // t is the end direction of a right bend: 360 minus the turn that ClothoidTau gives.
  const double t = 360 - cad::ClothoidTau(100, 100);
  // The centre lies one radius from the end at t + 270, a right angle clockwise from the direction
  // of travel, on the inside of a right bend.
  EXPECT_EQ(cad::PolarX(end.x, t + 270, 100000), arc.centre.x);
  EXPECT_EQ(cad::PolarY(end.y, t + 270, 100000), arc.centre.y);
  EXPECT_EQ(0, arc.startAngle);
  // The end angle may be stored past 360, so both sides are reduced. t + 90 points from the centre
  // back to the end point.
  EXPECT_NEAR(std::fmod(t + 90, 360), std::fmod(arc.endAngle, 360), 1e-9);
  const auto& centreLine = std::get<cad::Line>(d.at(d.topLevel()[2]).shape);
  // The centre line runs from the arc centre to the clothoid's end.
  EXPECT_EQ(arc.centre, centreLine.p1);
  EXPECT_EQ(end, centreLine.p2);
  // The dialog is shown again after drawing, before "終了".
  const std::size_t drawnAt = run.transcript.find("point (1000, 2000)");
  // Searching from the drawn point shows that the dialog reappears after drawing, not only at
  // start-up.
  EXPECT_NE(std::string::npos, run.transcript.find("dialog Form1 \"クロソイド\" shown", drawnAt));
}

TEST(QuellinSession, CancelAtTheOriginDrawsAtZeroAndEveryOkDrawsOneMore) {
  // A left bend without tangent arcs. The first OK's origin prompt is cancelled, and that run
  // still draws, at (0, 0); the second OK draws at the picked point.
  const Drawing d = Drawn(
      "pick Combo1 \"左曲り\"\nuntick Check5\n"
      "click OK\ncancel \"配置点(KA)を指定してください。\"\n"
      "click OK\nok\npoint -500,300\nclick 終了\n");
  const auto groups = TopLevel<cad::Group>(d);
  ASSERT_EQ(2u, groups.size());
  // Only the two groups are top level, because unticking Check5 leaves out the arcs and their
  // centre lines.
  EXPECT_EQ(2u, d.topLevel().size());  // no tangent arcs
  const Point starts[] = {{0, 0}, {-500, 300}};
  for (std::size_t i = 0; i < 2; ++i) {
    // A is positive for the left bend, and R and L are 100 each.
    EXPECT_EQ((std::vector<double>{100, 100, 100}), Values(AttributesOf(*groups[i])));
    const auto& spline = std::get<cad::Polyline>(
        d.at(std::get<cad::Group>(groups[i]->shape).members[0]).shape);
    EXPECT_EQ(starts[i], spline.points.front());
    // Each end lies 16.3714 m above its start, positive for the left bend.
    EXPECT_NEAR(16.3714, (spline.points.back().y - starts[i].y) / 1000, 0.00005);
  }
}

TEST(QuellinSession, WithoutGroupingTheCentreLineStaysSingle) {
  // Cancel at the origin draws at (0, 0). Step 25 over L 100 samples 0, 25, 50, 75 and 100.
  const Drawing d = Drawn(
      "untick グループ化する\npick Combo2 \"連続直線\"\ntype Text8 \"25\"\n"
      "untick 接円弧を作図する\nclick OK\ncancel\nclick 終了\n");
  EXPECT_EQ(0u, TopLevel<cad::Group>(d).size());
  // Five samples give four chained lines, all top level because nothing is grouped and the arcs
  // are off.
  EXPECT_EQ(4u, TopLevel<cad::Line>(d).size());  // 0-25-50-75-100
}

// Egg mode A 100, R1 200, R 100, "左曲り", widths 5 to 10 outside, chained lines with
// marks and joining lines: every piece of the drawing.
TEST(QuellinSession, EggPieceWithWidthLineMarksAndChainedLines) {
  // The egg length is L = A²/R − A²/R1 = 100 − 50 = 50, running from s 50 to 100, so step 10 gives
  // six samples.
  const Drawing d = Drawn(
      "tick 卵形クロソイドを作図\ntype Text2 \"200\"\n"
      "pick Combo1 \"左曲り\"\ntick 外側に幅員線を作図する\n"
      "type Text5 \"10\"\ntick CLと幅員線の間に線を引く\n"
      "type Text8 \"10\"\npick Combo2 \"連続直線\"\n"
      "tick 座標計算点に記号を記入\npick Combo3 \"●\"\n"
      "click OK\nok\npoint 0,0\nclick 終了\n");
  const auto groups = TopLevel<cad::Group>(d);
  // The centre-line group comes first and the width-line group second; the joining lines, marks
  // and arcs stay ungrouped.
  ASSERT_EQ(2u, groups.size());
  EXPECT_EQ((std::vector<std::string>{"A", "R1", "R2", "L"}), Names(AttributesOf(*groups[0])));
  EXPECT_EQ((std::vector<double>{100, 200, 100, 50}), Values(AttributesOf(*groups[0])));
  EXPECT_EQ((std::vector<std::string>{"A(CL)", "R1(CL)", "R2(CL)", "KAEでの幅員", "KEEでの幅員"}),
            Names(AttributesOf(*groups[1])));
  // The width attributes are in metres, although the widths are drawn as 5000 to 10000 units.
  EXPECT_EQ((std::vector<double>{100, 200, 100, 5, 10}), Values(AttributesOf(*groups[1])));

  // Samples 50, 60, ... 100: six points, five lines in each group.
  std::vector<Point> centre, width;
  // Rebuilds each row of points by walking the chained lines, checking that each line starts where
  // the previous one ended.
  for (const Entity* g : groups) {
    const auto& members = std::get<cad::Group>(g->shape).members;
    ASSERT_EQ(5u, members.size());
    std::vector<Point>& row = g == groups[0] ? centre : width;
    for (cad::Handle m : members) {
      const auto& line = std::get<cad::Line>(d.at(m).shape);
      if (row.empty()) row.push_back(line.p1);
      EXPECT_EQ(row.back(), line.p1);
      row.push_back(line.p2);
    }
  }
  // Sample k lies at s = 50 + 10k. With the origin at (0, 0), each centre point is the series
  // point scaled by 1000. The width grows by 5000 units over 50 m, which is 100 units per metre of
  // s.
  for (std::size_t k = 0; k < 6; ++k) {
    const double s = 50 + 10.0 * static_cast<double>(k);
    EXPECT_EQ(1000 * cad::ClothoidX(100, s), centre[k].x) << k;
    EXPECT_EQ(1000 * cad::ClothoidY(100, s), centre[k].y) << k;
    // The width grows linearly from 5000 to 10000 units.
    EXPECT_NEAR(5000 + 100 * (s - 50), std::hypot(width[k].x - centre[k].x,
                                                   width[k].y - centre[k].y), 1e-6) << k;
  }
  const auto marks = TopLevel<cad::MarkSymbol>(d);
  // There is one mark per sample on each line, and the six centre marks come before the six width
  // marks.
  ASSERT_EQ(12u, marks.size());
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(centre[k], std::get<cad::MarkSymbol>(marks[k]->shape).at);
    EXPECT_EQ(width[k], std::get<cad::MarkSymbol>(marks[6 + k]->shape).at);
    // The ● choice gives mark code 2.
    EXPECT_EQ(2, std::get<cad::MarkSymbol>(marks[k]->shape).code);
  }
  // Ungrouped: six joining lines and the two lines from the arc centres.
  const auto lines = TopLevel<cad::Line>(d);
  // Six joining lines, one per sample, run from centre point to width point; the two lines from
  // the arc centres follow them.
  ASSERT_EQ(8u, lines.size());
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(centre[k], std::get<cad::Line>(lines[k]->shape).p1);
    EXPECT_EQ(width[k], std::get<cad::Line>(lines[k]->shape).p2);
  }
  // Arcs: at the end R and R + 10 m; at the start R1 and R1 + 5 m.
  const auto arcs = TopLevel<cad::Arc>(d);
  ASSERT_EQ(4u, arcs.size());
  // The end arcs come first, the outer one widened by the 10 m end width; the start arcs follow,
  // the outer one widened by the 5 m start width.
  const double radii[] = {100000, 110000, 200000, 205000};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(radii[i], std::get<cad::Arc>(arcs[i]->shape).radius) << i;
  }
  const auto& startArc = std::get<cad::Arc>(arcs[2]->shape);
  // The start arc begins at 180. Its centre line, the last line, runs from the arc's centre to the
  // first centre point.
  EXPECT_EQ(180, startArc.startAngle);
  EXPECT_EQ(std::get<cad::Line>(lines[7]->shape).p1, startArc.centre);
  EXPECT_EQ(centre[0], std::get<cad::Line>(lines[7]->shape).p2);
}

// The example: a plain clothoid with both width lines, then an egg piece as chained
// lines with marks, in one sitting.
TEST(QuellinExamples, TwoClothoidsInOneSitting) {
  // The session runs into a drawing loaded from the example file, so it draws onto existing
  // content.
  Drawing d = cad::readDrawingFile(kExamples / "road_axis.json");
  const auto run = RunQuellin(d, ReadFile(kExamples / "two_clothoids.session"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto groups = TopLevel<cad::Group>(d);
  ASSERT_EQ(4u, groups.size());
  // The plain clothoid has A, R and L all 50 (L = 2500/50), left bend; its two width groups run
  // from 3 to 6 and from 3 to 3.
  EXPECT_EQ((std::vector<double>{50, 50, 50}), Values(AttributesOf(*groups[0])));
  EXPECT_EQ((std::vector<double>{50, 50, 3, 6}), Values(AttributesOf(*groups[1])));
  EXPECT_EQ((std::vector<double>{50, 50, 3, 3}), Values(AttributesOf(*groups[2])));
  EXPECT_EQ((std::vector<std::string>{"A", "R1", "R2", "L"}), Names(AttributesOf(*groups[3])));
  // The egg piece turns right: A is −50, and L = 2500/50 − 2500/100 = 25.
  EXPECT_EQ((std::vector<double>{-50, 100, 50, 25}), Values(AttributesOf(*groups[3])));
  // Samples 25, 30, ... 50 of the egg piece: five chained lines and six crosses.
  EXPECT_EQ(5u, std::get<cad::Group>(groups[3]->shape).members.size());
  EXPECT_EQ(6u, TopLevel<cad::MarkSymbol>(d).size());
  // The widths shift the end arcs to R + 6 m and R − 3 m.
  EXPECT_EQ(5u, TopLevel<cad::Arc>(d).size());  // R, R + 6 m and R - 3 m; R and R1 of the egg
}

TEST(QuellinSession, TheEscapeKeyEndsAndTheWindowCannotBeClosed) {
  Drawing d;
  // Escape on the dialog ends the run normally.
  EXPECT_EQ(cad::kExitOk, RunQuellin(d, "key Form1 escape\n").outcome.status);
  const auto closed = RunQuellin(d, "close Form1\n");
  // A close step stops the run with kExitScript and an error saying the window has no close
  // button.
  EXPECT_EQ(cad::kExitScript, closed.outcome.status);
  EXPECT_NE(std::string::npos, closed.outcome.error.find("has no close button"))
      << closed.outcome.error;
}

}  // namespace
}  // namespace quellin
