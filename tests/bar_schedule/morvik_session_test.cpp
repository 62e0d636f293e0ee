// Morvik run end to end: a drawing, a session script, the drawing afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bar_schedule/messages.h"
#include "bar_schedule/morvik_program.h"
#include "common/files/drawing_file.h"
#include "tests/bar_schedule/bar_group_fixture.h"
#include "tests/support/scripted_session.h"

namespace morvik {
namespace {

using cad::Drawing;
using cad::Entity;
using cad::Handle;
using cad::Pen;
using cad::Point;

// SUITE_SOURCE_DIR comes from the build; the example drawings and session scripts are read from
// under it.
const std::filesystem::path kExamples = std::filesystem::path(SUITE_SOURCE_DIR) / "examples/bar_schedule";
// kInnerPen draws the grid lines, kOuterPen draws the frame and the title, and kTextPen draws
// every cell text, as ExpectText checks.
const Pen kInnerPen{{0, 255, 255}, 2, 0};
const Pen kOuterPen{{255, 255, 255}, 3, 0};
const Pen kTextPen{{0, 255, 0}, 2, 0};
// kNormal is for ordinary cells; kSmall is for the number after a mark and the joint counts in the
// remarks column.
const cad::TextSize kNormal{3.5, 3.5, 0, 0};
const cad::TextSize kSmall{2.5, 2.5, 0, 0};

// This reads the whole file as one string; a file that cannot be opened gives an empty string and
// so an empty script.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A message as the transcript writes it: line breaks as \n.
std::string AsInTranscript(std::string text) {
  // The search resumes at at + 2 because the two-character "\\n" now fills at and at + 1. For
  // example, "a\nb" becomes "a\\nb".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.replace(at, 1, "\\n");
  }
  return text;
}

// The program runs against drawing d with the script's answers; the result holds the exit outcome
// and the transcript of windows and actions.
cad::testing::ScriptedRun RunMorvik(Drawing& d, const std::string& script) {
  return cad::testing::RunScripted(kProgram, MorvikMain, &d, script);
}

// The top-level entities added after the first `before` ones.
std::vector<const Entity*> Added(const Drawing& d, std::size_t before) {
  std::vector<const Entity*> out;
  // Indexes from `before` onward are the entities the run appended, because every test takes
  // `before` just before running.
  for (std::size_t i = before; i < d.topLevel().size(); ++i) out.push_back(&d.at(d.topLevel()[i]));
  return out;
}

// Points must be equal exactly, so expected coordinates such as 22237.5 must match the computed
// ones to the last bit.
const Entity* FindText(const std::vector<const Entity*>& added, const std::string& text, Point at) {
  for (const Entity* e : added) {
    const auto* t = std::get_if<cad::FixedText>(&e->shape);
    if (t && t->text == text && t->at == at) return e;
  }
  return nullptr;
}

// A fixed text of that content at that point, with its origin, size and layer.
void ExpectText(const std::vector<const Entity*>& added, const std::string& text, Point at,
                int origin, const cad::TextSize& size, int layer = 6510) {
  // An ASSERT inside a void helper returns only from the helper, so the test goes on with its
  // other checks after a missing text.
  const Entity* e = FindText(added, text, at);
  ASSERT_NE(nullptr, e) << "no text \"" << text << "\" at (" << at.x << ", " << at.y << ")";
  const auto& t = std::get<cad::FixedText>(e->shape);
  EXPECT_EQ(origin, t.origin) << text;
  EXPECT_EQ(size, t.size) << text;
  EXPECT_EQ(layer, e->layer) << text;
  EXPECT_EQ(kTextPen, e->pen) << text;
}

// A line counts only with these endpoints in this order and with the same pen and layer; a line
// drawn with its ends swapped would not count.
int CountLines(const std::vector<const Entity*>& added, Point p1, Point p2, const Pen& pen,
               int layer = 6010) {
  int count = 0;
  for (const Entity* e : added) {
    const auto* l = std::get_if<cad::Line>(&e->shape);
    if (l && l->p1 == p1 && l->p2 == p2 && e->pen == pen && e->layer == layer) ++count;
  }
  return count;
}

// The first group among the added entities is taken as the schedule's title.
const Entity* TitleGroup(const std::vector<const Entity*>& added) {
  for (const Entity* e : added) {
    if (std::holds_alternative<cad::Group>(e->shape)) return e;
  }
  return nullptr;
}

// This gives the group's "作図順" attribute as text, or "(none)" so that a missing attribute fails
// the comparison visibly.
std::string OrderOf(const Entity& title) {
  for (const auto& a : std::get<cad::Group>(title.shape).attributes) {
    if (a.name == "作図順") return std::get<std::string>(a.value);
  }
  return "(none)";
}

// The example drawing in alphabetical order at scale 50, corner (22000, 7000): rows
// are 350 high; x boundaries 22000, 22750, 23500, 24750, 25500, 26750, 28000, 29500,
// 30750.
TEST(MorvikExample, AlphabeticalScheduleWithItsRowsTotalsAndFrame) {
  Drawing d = cad::readDrawingFile(kExamples / "bar_groups.json");
  // The count is taken before the run so that Added sees only what the run drew.
  const std::size_t before = d.topLevel().size();
  const auto run = RunMorvik(d, ReadFile(kExamples / "alphabetical_order.session"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto added = Added(d, before);
  EXPECT_EQ(229u, added.size());

  const Entity* title = TitleGroup(added);
  ASSERT_NE(nullptr, title);
  // An alphabetical run stores the name of the order rather than a count followed by marks.
  EXPECT_EQ("アルファベット順", OrderOf(*title));
  // The title text is the group's first member, 50 above the corner at this scale.
  const Entity& titleText = d.at(std::get<cad::Group>(title->shape).members.at(0));
  EXPECT_EQ("鉄筋質量表", std::get<cad::FixedText>(titleText.shape).text);
  EXPECT_EQ((Point{22000, 7050}), std::get<cad::FixedText>(titleText.shape).at);
  EXPECT_EQ((cad::TextSize{7, 7, 2, 0}), std::get<cad::FixedText>(titleText.shape).size);
  EXPECT_EQ(6000, titleText.layer);
  EXPECT_EQ(kOuterPen, titleText.pen);

  // Header.
  EXPECT_EQ(1, CountLines(added, {22000, 6650}, {30750, 6650}, kInnerPen));
  ExpectText(added, "種　別", {22375, 6675}, 1, kNormal);
  ExpectText(added, "一本当り質量", {27375, 6675}, 1, kNormal);
  ExpectText(added, "摘　要", {30125, 6675}, 1, kNormal);
  // The first column line runs only through the header, from 7000 down to 6650.
  EXPECT_EQ(1, CountLines(added, {22750, 7000}, {22750, 6650}, kInnerPen));

  // B1 and B2: D25, joints, average remark, ditto.
  ExpectText(added, "B", {22150, 6325}, 0, kNormal);
  ExpectText(added, " 1", {22237.5, 6325}, 0, kSmall);
  // Origin-1 texts sit at the middle of their column, (22750 + 23500) / 2 = 23125; origin-2 texts
  // sit 150 left of the column's right edge, 24750 − 150 = 24600.
  ExpectText(added, "D25", {23125, 6325}, 1, kNormal);
  ExpectText(added, "8000", {24600, 6325}, 2, kNormal);
  ExpectText(added, "5", {25350, 6325}, 2, kNormal);
  ExpectText(added, " 3.98 ", {26125, 6325}, 1, kNormal);
  // One bar weighs 3.98 × 8.0 m = 31.84, and five bars weigh 159.2, shown as 159.
  ExpectText(added, "31.84", {27850, 6325}, 2, kNormal);
  ExpectText(added, "159", {29350, 6325}, 2, kNormal);
  // The joint count goes in small type at 6500, in the upper part of the remarks cell.
  ExpectText(added, "(5)", {30600, 6500}, 2, kSmall);
  ExpectText(added, "〃", {23125, 5975}, 1, kNormal);
  ExpectText(added, "〃", {26125, 5975}, 1, kNormal);
  ExpectText(added, "(平均長)", {30600, 5975}, 2, kNormal);
  ExpectText(added, "(9)", {30600, 6150}, 2, kSmall);
  // Its column lines run from the header to the last B row; subtotal and blank row.
  EXPECT_EQ(1, CountLines(added, {29500, 6650}, {29500, 5950}, kInnerPen));
  ExpectText(added, "249", {29350, 5625}, 2, kNormal);
  EXPECT_EQ(1, CountLines(added, {22000, 5600}, {30750, 5600}, kInnerPen));
  EXPECT_EQ(1, CountLines(added, {22000, 5250}, {30750, 5250}, kInnerPen));

  // F1 weighs 1 kg at least; HL and HR carry their second symbols; K is a
  // seven-attribute record.
  ExpectText(added, "1", {29350, 4925}, 2, kNormal);
  ExpectText(added, "0.06", {27850, 4925}, 2, kNormal);
  ExpectText(added, " 0.560", {26125, 4925}, 1, kNormal);
  // Second symbols go where the small number goes.
  ExpectText(added, " L", {22237.5, 3650}, 0, kSmall);
  ExpectText(added, " R", {22237.5, 2600}, 0, kSmall);
  ExpectText(added, "K", {22150, 1425}, 0, kNormal);
  // K's mark-column line spans only its own row, 1750 to 1400.
  EXPECT_EQ(1, CountLines(added, {22750, 1750}, {22750, 1400}, kInnerPen));

  // S: the worked example 2500 × D13 × 12, numbers 1, 2, 3-1, 3-2, 10, the remarks.
  ExpectText(added, "2.49", {27850, 375}, 2, kNormal);
  ExpectText(added, "30", {29350, 375}, 2, kNormal);
  // Single-digit numbers take a leading blank (" 1", " 3-1"), and "10" has none.
  ExpectText(added, " 3-1", {22237.5, -325}, 0, kSmall);
  ExpectText(added, "(平均長)", {30600, -325}, 2, kNormal);
  // The average-length remark is followed by the ditto remark on the next S row.
  ExpectText(added, "(　〃　)", {30600, -675}, 2, kNormal);
  ExpectText(added, "10", {22237.5, -1025}, 0, kSmall);
  ExpectText(added, "115", {29350, -1375}, 2, kNormal);

  // Totals thickest first, joints padded to the grand count's width, grand total.
  ExpectText(added, "合計", {24600, -2075}, 2, kNormal);
  ExpectText(added, "D25", {25350, -2075}, 2, kNormal);
  ExpectText(added, "249 kg", {27850, -2075}, 2, kNormal);
  ExpectText(added, "(14)", {27970, -2075}, 0, kNormal);
  ExpectText(added, "D22", {25350, -2425}, 2, kNormal);
  ExpectText(added, "(20)", {27970, -2425}, 0, kNormal);
  // The totals rows are 350 apart, from D25 at −2075 down to D10 at −3825, six rows in all.
  ExpectText(added, "D10", {25350, -3825}, 2, kNormal);
  ExpectText(added, "1 kg", {27850, -3825}, 2, kNormal);
  EXPECT_EQ(2, CountLines(added, {22000, -2100}, {30750, -2100}, kInnerPen));
  ExpectText(added, "総質量", {24600, -4175}, 2, kNormal);
  ExpectText(added, "728 kg", {27850, -4175}, 2, kNormal);
  ExpectText(added, "(34)", {27970, -4175}, 0, kNormal);
  EXPECT_EQ(1, CountLines(added, {22000, -4550}, {30750, -4550}, kInnerPen));

  // The outer frame, two empty rows below the grand total.
  EXPECT_EQ(1, CountLines(added, {22000, 7000}, {30750, 7000}, kOuterPen));
  EXPECT_EQ(1, CountLines(added, {22000, -4900}, {30750, -4900}, kOuterPen));
  EXPECT_EQ(1, CountLines(added, {22000, 7000}, {22000, -4900}, kOuterPen));
  EXPECT_EQ(1, CountLines(added, {30750, 7000}, {30750, -4900}, kOuterPen));
  // The run leaves the drawing's current pen and layer at the frame pen and 6010.
  EXPECT_EQ(kOuterPen, d.modal.pen);
  EXPECT_EQ(6010, d.modal.layer);
}

// What the user sees of the same run: the main window with its wording choice, the
// drawing-order dialog with the detected marks and "指定順" disabled, the progress
// window while sorting, and the placement box (titled, OK/Cancel, system-modal).
TEST(MorvikExample, TheWindowsAndMessagesOfTheAlphabeticalRun) {
  Drawing d = cad::readDrawingFile(kExamples / "bar_groups.json");
  const auto run = RunMorvik(d, ReadFile(kExamples / "alphabetical_order.session"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  // The whole transcript is compared, so any change to a caption, a control name or the order of
  // the windows fails this test.
  EXPECT_EQ(
      "dialog Form1 \"鉄筋表\" shown\n"
      "  Frame1: frame \"単位系\"\n"
      "  Option1(0): option button \"SI単位系\" chosen\n"
      "  Option1(1): option button \"従来単位系\" not chosen\n"
      "  Command1: command button \"実行\"\n"
      "  Command2: command button \"終了\"\n"
      "action: click \"実行\"\n"
      "dialog Form1 hidden\n"
      "selection: window (-500, -2000) (20000, 7000)\n"
      "dialog Form3 \"作図順指定\" shown\n"
      "  Frame1: frame \"検出記号\"\n"
      "  Command1(0): command button \"S\"\n"
      "  Command1(1): command button \"F\"\n"
      "  Command1(2): command button \"HR\"\n"
      "  Command1(3): command button \"HL\"\n"
      "  Command1(4): command button \"B\"\n"
      "  Command1(5): command button \"K\"\n"
      "  Frame2: frame \"作図順\"\n"
      "  Command5: command button \"作図順読込\"\n"
      "  Command4: command button \"アルファベット順\"\n"
      "  Command3: command button \"指定順\" disabled\n"
      "action: click \"アルファベット順\"\n"
      "dialog Form3 hidden\n"
      "dialog Form4 \"鉄筋表\" shown\n"
      "  Label1: label \"データソート中．．．\"\n"
      "dialog Form4 hidden\n"
      "message box [配置点] 配置点を指定してください。 (OK/Cancel, system-modal) -> OK\n"
      "point (22000, 7000)\n",
      run.transcript);
}

// The Command1 indexes follow the detected buttons S, F, HR, HL, B, K. Clicking 0, 4, 1, 5, 2, 3
// picks S, B, F, K, HR, HL, which is stored as "6,S,B,F,K,HR,HL".
const char* kGivenOrderScript =
    "choose 従来単位系\nclick 実行\nselect window -500,-2000 20000,7000\n"
    "click Command1(0)\nclick Command1(4)\nclick Command1(1)\nclick Command1(5)\n"
    "click Command1(2)\nclick Command1(3)\nclick 指定順\nok\npoint 22000,7000\n";

TEST(MorvikExample, GivenOrderInTheTraditionalWording) {
  Drawing d = cad::readDrawingFile(kExamples / "bar_groups.json");
  const std::size_t before = d.topLevel().size();
  const auto run = RunMorvik(d, kGivenOrderScript);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto added = Added(d, before);
  EXPECT_EQ("6,S,B,F,K,HR,HL", OrderOf(*TitleGroup(added)));
  // The traditional wording changes the unit-mass header and the grand-total label.
  ExpectText(added, "単位重量", {26125, 6675}, 1, kNormal);
  ExpectText(added, "S", {22150, 6325}, 0, kNormal);  // S first
  ExpectText(added, "2.49", {27850, 6325}, 2, kNormal);
  // Five S rows, the subtotal and the blank row are seven rows of 350: 6325 − 7 × 350 = 3875.
  ExpectText(added, "B", {22150, 3875}, 0, kNormal);  // after 5 S rows, subtotal, blank
  ExpectText(added, "総重量", {24600, -4175}, 2, kNormal);
}

// A later run takes the order over from the schedule drawn before: the title's
// "作図順" fills the order list, and the new table stores the same order.
TEST(MorvikExample, TakingTheOrderOverFromAnEarlierSchedule) {
  Drawing d = cad::readDrawingFile(kExamples / "bar_groups_with_schedule.json");
  const std::size_t before = d.topLevel().size();
  const auto run = RunMorvik(d, ReadFile(kExamples / "order_from_earlier_schedule.session"));
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto added = Added(d, before);
  ASSERT_EQ(229u, added.size());
  EXPECT_EQ("6,S,B,F,K,HR,HL", OrderOf(*TitleGroup(added)));
  // The session is asked to load the order in a box titled 鉄筋表.
  EXPECT_NE(std::string::npos, run.transcript.find(std::string("message box [鉄筋表] ") + kLoadOrderPrompt))
      << run.transcript;
}

// 3,A,C,B round trip: drawn in that order, read back from the title, drawn again.
TEST(MorvikSession, TheOrderTextRoundTripsThroughTheTitle) {
  Drawing d;
  d.scaleA = 1;
  for (const char* mark : {"A", "B", "C"}) testing::AddBar(d, testing::Bar(mark, 1));
  const std::size_t before = d.topLevel().size();
  // The three marks are clicked by caption in the order A, C, B, and the table is placed at (0,
  // −100).
  auto run = RunMorvik(d, "click 実行\nselect #1 #3 #5\nclick A\nclick C\nclick B\nclick 指定順\nok\npoint 0,-100\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const Entity* title = TitleGroup(Added(d, before));
  ASSERT_NE(nullptr, title);
  EXPECT_EQ("3,A,C,B", OrderOf(*title));

  const std::size_t second = d.topLevel().size();
  // The second run reads the order back by touching the first title's handle, then draws a second
  // table with 指定順 at (500, −100).
  run = RunMorvik(d, "click 実行\nselect #1 #3 #5\nclick 作図順読込\nok\ntouch #" +
                   std::to_string(title->handle) + "\nclick 指定順\nok\npoint 500,-100\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ("3,A,C,B", OrderOf(*TitleGroup(Added(d, second))));
}

TEST(MorvikSession, CancelAtThePlacementEndsWithoutDrawing) {
  Drawing d;
  testing::AddBar(d, testing::Bar("S", 1));
  const auto run = RunMorvik(d, "click 実行\nselect #1\nclick アルファベット順\ncancel \"配置点を指定してください。\"\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(1u, d.size() - 1);  // the group and its line, nothing else
}

// Nothing to list, or bars whose mass cannot be computed: a message and nothing drawn.
TEST(MorvikSession, RefusesWithAMessageBeforeDrawing) {
  struct Case {
    std::vector<testing::BarFields> bars;
    std::string message;
  };
  // A bar with an empty diameter cannot be given a mass.
  testing::BarFields incomplete = testing::Bar("S", 2);
  incomplete.diameter = "";
  const Case cases[] = {
      {{}, kNoRecords},
      {{testing::Bar("S", 1), incomplete, testing::Bar("F", 3, 0, 1, "D6")},
       AsInTranscript(kUnschedulableHeading) + "\\nF3：鉄筋径「D6」は単位質量表にありません\\nS2：鉄筋径が空です"},
  };
  for (const Case& c : cases) {
    Drawing d;
    // A plain line is also inside the selection window, and `before` counts it, so nothing must be
    // added beyond it.
    d.add({0, 0, {}, cad::Line{{0, 0}, {10, 0}}});
    for (const auto& bar : c.bars) testing::AddBar(d, bar);
    const std::size_t before = d.size();
    // The script has no point step, so the refusal has to come before placement.
    const auto run = RunMorvik(d, "click 実行\nselect window -10,-10 2000,10\nclick アルファベット順\nok\n");
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
    EXPECT_EQ(before, d.size());
    EXPECT_NE(std::string::npos, run.transcript.find("message box [鉄筋表] " + c.message + " (OK) -> OK"))
        << run.transcript;
  }
}

TEST(MorvikSession, AnUnusableScaleIsRefused) {
  Drawing d;
  d.scaleA = 1;
  d.scaleB = 3;
  testing::AddBar(d, testing::Bar("S", 1));
  const auto run = RunMorvik(d, "click 実行\nselect #1\nclick アルファベット順\nok\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_NE(std::string::npos, run.transcript.find("図面の縮尺 1/3 では鉄筋表を作図できません"));
  // Only the bar's two entities remain after the scale is refused.
  EXPECT_EQ(2u, d.size());
}

TEST(MorvikSession, ShiftClickOpensTheAboutBoxAndExitEnds) {
  Drawing d;
  // A plain click on Form1 does nothing that is checked; the shift-click opens the about box, OK
  // closes it, and 終了 ends the run with the drawing still empty.
  const auto run = RunMorvik(d, "click Form1\nshiftclick Form1\nclick Form2.OK\nclick 終了\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const std::size_t shown = run.transcript.find("dialog Form2");
  ASSERT_NE(std::string::npos, shown) << run.transcript;
  EXPECT_LT(run.transcript.find("action: shiftclick"), shown);
  EXPECT_NE(std::string::npos, run.transcript.find("dialog Form2 hidden"));
  EXPECT_EQ(0u, d.size());
}

TEST(MorvikSession, WithoutAHostShowsTheOneMessage) {
  // With no drawing the run ends with kExitProgramEnded and never shows the main window.
  const auto run = cad::testing::RunScripted(kProgram, MorvikMain, nullptr,
                                             "ok \"CADがインストールされていません。終了します。\"\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ(std::string::npos, run.transcript.find("Form1"));
}

// Layers without the standard names: the whole table goes on the current layer.
TEST(MorvikSession, WithoutTheStandardLayersTheTableTakesTheCurrentLayer) {
  Drawing d;
  // Layer 6000 exists but under another name, and the current layer is 7, so every added entity is
  // expected on 7.
  d.layers[6000] = cad::Layer{"TITLE"};
  d.modal.layer = 7;
  testing::AddBar(d, testing::Bar("S", 1));
  const std::size_t before = d.topLevel().size();
  const auto run = RunMorvik(d, "click 実行\nselect #1\nclick アルファベット順\nok\npoint 0,0\n");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto added = Added(d, before);
  ASSERT_FALSE(added.empty());
  for (const Entity* e : added) EXPECT_EQ(7, e->layer);
  // Scale 1: the table is 175 wide.
  EXPECT_EQ(1, CountLines(added, {0, 0}, {175, 0}, kOuterPen, 7));
}

}  // namespace
}  // namespace morvik
