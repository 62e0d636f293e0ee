// DrawSchedule on its own at scale 1: the remark sequence, number texts, joint counts
// padded to the grand count's width, and totals thickest first.
#include "bar_schedule/draw_schedule.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"

namespace morvik {
namespace {

// The length is fixed at 1000, so rows differ only in the fields passed in.
ScheduleRecord Rec(const char* symbol, std::int16_t n1, std::int16_t n2, const char* diameter,
                   std::int16_t count, std::int16_t welds, bool average) {
  ScheduleRecord r;
  r.symbol = symbol;
  r.number1 = n1;
  r.number2 = n2;
  r.diameter = diameter;
  r.length = 1000;
  r.count = count;
  r.welds = welds;
  r.average = average;
  return r;
}

// The texts drawn, with their points.
std::vector<std::pair<std::string, cad::Point>> Texts(const cad::Drawing& d) {
  // Texts are kept in drawing order, paired with their insertion points.
  std::vector<std::pair<std::string, cad::Point>> texts;
  for (cad::Handle h : d.allInOrder()) {
    if (const auto* t = std::get_if<cad::FixedText>(&d.at(h).shape)) texts.push_back({t->text, t->at});
  }
  return texts;
}

bool Has(const std::vector<std::pair<std::string, cad::Point>>& texts, const std::string& text,
         cad::Point at) {
  for (const auto& t : texts) {
    // A text counts only if both its string and its point match exactly.
    if (t.first == text && t.second == at) return true;
  }
  return false;
}

TEST(BarNumberText, SpaceBelowTenAndTheSecondNumber) {
  // A first number below ten gets a leading space, and a nonzero second number is appended after
  // '-'.
  EXPECT_EQ(" 7-3", BarNumberText(Rec("S", 7, 3, "D13", 1, 0, false)));
  EXPECT_EQ("12", BarNumberText(Rec("S", 12, 0, "D13", 1, 0, false)));
  EXPECT_EQ("10-1", BarNumberText(Rec("S", 10, 1, "D13", 1, 0, false)));
}

TEST(PaddedJointText, PadsToTheWidthOfTheGrandCount) {
  // The grand count 128 has three digits, so 5 is padded to "(  5)". A count as wide as the grand
  // count is not padded.
  EXPECT_EQ("(  5)", PaddedJointText(5, 128));
  EXPECT_EQ("(123)", PaddedJointText(123, 128));
  EXPECT_EQ("(12)", PaddedJointText(12, 12));
}

// Rows at scale 1 from (0, 0): header bottom -7, rows 7 high; a(6) = 117, a(8) = 172.
TEST(DrawSchedule, RemarksJointsAndTotals) {
  cad::Drawing d;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user(script, "test.session", false, console);
  cad::DrawingHost host(d, user);
  const std::vector<ScheduleRecord> records = {
      Rec("A", 1, 0, "D13", 5, 1, true),   Rec("A", 2, 0, "D13", 1, 0, true),
      Rec("A", 3, 0, "D13", 1, 0, true),   Rec("A", 4, 0, "D13", 1, 0, false),
      Rec("A", 5, 0, "D13", 1, 0, true),   Rec("B", 7, 3, "D25", 41, 3, false)};
  const ColumnLayout layout = BuildColumnLayout(1, 0);
  // "2,A,B" draws A's five rows first, then B.
  DrawSchedule(host, layout, 0, records, true, "2,A,B");
  const auto texts = Texts(d);

  // The first of a run of average rows says (平均長) and the rest say 〃. Row 4 is not an average, so
  // row 5 at −13.5 − 4 × 7 = −41.5 starts a new run.
  EXPECT_TRUE(Has(texts, "(平均長)", {172, -13.5}));
  EXPECT_TRUE(Has(texts, "(　〃　)", {172, -20.5}));
  EXPECT_TRUE(Has(texts, "(　〃　)", {172, -27.5}));
  EXPECT_TRUE(Has(texts, "(平均長)", {172, -41.5}));
  int remarks = 0;
  for (const auto& t : texts) remarks += t.first == "(平均長)" || t.first == "(　〃　)";
  EXPECT_EQ(4, remarks);

  // Joints are count × welds: 5 × 1 = 5 for A1 and 41 × 3 = 123 for B. They sit 3.5 above the
  // row's text and are not padded in the rows.
  EXPECT_TRUE(Has(texts, "(5)", {172, -10}));
  // B's row is two rows below A's fifth.
  EXPECT_TRUE(Has(texts, " 7-3", {4.75, -62.5}));
  EXPECT_TRUE(Has(texts, "(123)", {172, -59}));
  // D25 (total index 7) before D13 (11); per-diameter joints padded to "128".
  EXPECT_TRUE(Has(texts, "D25", {55 - 3 + 15, -83.5}));
  // The joint texts in the totals are padded to the width of the grand total 5 + 123 = 128.
  EXPECT_TRUE(Has(texts, "(123)", {layout.anchor[6] + 2.4, -83.5}));
  EXPECT_TRUE(Has(texts, "D13", {67, -90.5}));
  EXPECT_TRUE(Has(texts, "(  5)", {layout.anchor[6] + 2.4, -90.5}));
  // The SI wording names the grand total 総質量.
  EXPECT_TRUE(Has(texts, "総質量", {52, -97.5}));
  EXPECT_TRUE(Has(texts, "(128)", {layout.anchor[6] + 2.4, -97.5}));
  // a(6) is 120 − 3 = 117 at scale 1, so the totals' joint texts start at 119.4.
  EXPECT_EQ(119.4, layout.anchor[6] + 2.4);
}

}  // namespace
}  // namespace morvik
