// Correcting bar groups: loading the record, completing an old seven-attribute
// record, rewriting the label texts in place and orientation, and no bar found.
#include <gtest/gtest.h>

#include "bar_bending/bar_data_dialog.h"
#include "bar_bending/correction_pick.h"
#include "tests/bar_bending/hosted_run.h"
#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

using namespace pellick::testing;
using cad::Attribute;
using cad::FixedText;
using cad::Point;

constexpr cad::Handle kNineBar = 60;
constexpr cad::Handle kOldBar = 70;
constexpr double kS = 50;
const Point kCentre{5000, 5000};

cad::FixedText Upright(const char* text, Point at) { return {text, at, 90, 0, {3.5, 3.5, 0, 0}}; }

// Adds a nine-attribute bar S3 (second symbol R, 2 welds) and an old seven-attribute
// bar S7 whose label reads upwards about kCentre, with a white note and a yellow text
// added by hand.
void AddBars(cad::Drawing& d) {
  d.add({kNineBar, 0, {}, cad::Group{{}, {{"種別記号", std::string("S")}, {"種別数字1", std::int16_t{3}},
                                         {"種別数字2", std::int16_t{0}}, {"本数", std::int16_t{2}},
                                         {"鉄筋径", std::string("D22")}, {"長さ", std::int16_t{1500}},
                                         {"平均長", false}, {"種別記号2", std::string("R")},
                                         {"圧接個数", std::int16_t{2}}}}});
  d.addToGroup(kNineBar, {61, 0, kRedBar, cad::Line{{4000, 3000}, {5500, 3000}}});
  d.add({kOldBar, 0, {}, cad::Group{{}, {{"種別記号", std::string("S")}, {"種別数字1", std::int16_t{7}},
                                        {"種別数字2", std::int16_t{0}}, {"本数", std::int16_t{5}},
                                        {"鉄筋径", std::string("D19")}, {"長さ", std::int16_t{2500}},
                                        {"平均長", false}}}});
  d.addToGroup(kOldBar, {71, 0, kRedBar, cad::Line{{4000, 4000}, {6500, 4000}}});
  d.addToGroup(kOldBar, {72, 0, kYellow, cad::Circle{kCentre, 4 * kS}});
  d.addToGroup(kOldBar, {73, 0, kYellow, Upright("S", {5087, 4860})});
  d.addToGroup(kOldBar, {74, 0, kYellow, Upright("7", {5130, 5105})});
  d.addToGroup(kOldBar, {75, 0, {}, Upright("note", {4000, 4100})});
  d.addToGroup(kOldBar, {76, 0, kYellow, Upright("5 - D19 X 2500", {5175, 5315})});
  d.addToGroup(kOldBar, {77, 0, kYellow, FixedText{"手書き", {6000, 5000}, 0, 0, {}}});
}

// `p` turned a quarter counterclockwise about the label centre.
Point Upward(double x, double y) { return {kCentre.x - (y - kCentre.y), kCentre.y + (x - kCentre.x)}; }

TEST(Correction, TheLastSelectedBarWinsAndAnOldRecordIsCompleted) {
  for (const char* version : {"1000", "901"}) {
    cad::Drawing d = HookDrawing(version);
    AddBars(d);
    const auto run = RunPellick(d, "click データ修正\nselect #60 #1 #70\ntype Combo4 \"30\"\nclick OK\n" +
                                       kCreateStraight + kExit);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << version << run.outcome.error;

    // The old bar shows 種別記号2 empty and 圧接個数 0 although S3's R and 2 were
    // loaded first; both are appended on OK.
    EXPECT_EQ((std::vector<std::string>{"種別記号=S", "種別数字1=7", "種別数字2=0", "本数=30",
                                        "鉄筋径=D19", "長さ=2500", "平均長=0", "種別記号2=",
                                        "圧接個数=0"}),
              AttributeTexts(d, kOldBar))
        << version;
    EXPECT_EQ("本数=2", AttributeTexts(d, kNineBar)[3]) << version;
    EXPECT_EQ("種別記号2=R", AttributeTexts(d, kNineBar)[7]) << version;

    // Yellow texts replaced (the hand-added one too), the white note kept; the new
    // texts read upwards like the old ones.
    const auto texts = MembersOf<FixedText>(d, kOldBar);
    ASSERT_EQ(4u, texts.size()) << version;
    EXPECT_EQ("note", std::get<FixedText>(texts[0]->shape).text);
    const struct {
      const char* text;
      Point at;
      int origin;
    } expected[] = {{"7", Upward(5000 + 2.1 * kS, 5000 - 2.6 * kS), 2},
                    {"S", Upward(5000 + -2.8 * kS, 5000 + -1.74 * kS), 0},
                    {"30 - D19 X 2500", Upward(5000 + 6.3 * kS, 5000 - 3.5 * kS), 0}};
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& t = std::get<FixedText>(texts[i + 1]->shape);
      EXPECT_EQ(expected[i].text, t.text) << version;
      EXPECT_EQ(expected[i].at, t.at) << t.text;
      EXPECT_EQ(expected[i].origin, t.origin) << t.text;
      EXPECT_EQ(90, t.angle) << t.text;
      EXPECT_EQ(6510, texts[i + 1]->layer) << t.text;
      EXPECT_EQ(kYellow, texts[i + 1]->pen) << t.text;
    }
    EXPECT_EQ(1u, MembersOf<cad::Circle>(d, kOldBar).size());

    // A correction does not advance the number: the next new bar proposes S7 again.
    const auto bars = BarGroups(d);
    ASSERT_EQ(3u, bars.size());
    EXPECT_EQ("種別数字1=7", AttributeTexts(d, bars[2])[1]) << version;
  }
}

TEST(Correction, CancelWritesNothing) {
  cad::Drawing d = HookDrawing();
  AddBars(d);
  const auto run = RunPellick(d, "click データ修正\nselect #70\ntype Combo4 \"30\"\nclick キャンセル\n" + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(7u, AttributeTexts(d, kOldBar).size());
  EXPECT_EQ("本数=5", AttributeTexts(d, kOldBar)[3]);
  EXPECT_EQ(7u, GroupAt(d, kOldBar).members.size());
}

TEST(Correction, NoBarGroupInTheSelectionIsReported) {
  for (const char* selection : {"select #1 #4\n", "select cancel\n", "select none\n"}) {
    cad::Drawing d = HookDrawing();
    const auto run = RunPellick(
        d, std::string("click データ修正\n") + selection +
               "ok \"加工図データを持つグループが選択されていません。データ修正を中止します。\"\n" +
               kExit);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << selection << run.outcome.error;
    EXPECT_EQ(std::string::npos, run.transcript.find("dialog Form3")) << selection;
    EXPECT_EQ(2u, Occurrences(run.transcript, "dialog Form1 \"加工図作成\" shown")) << selection;
  }
}

// 平均長 ticks the box only when its text reads as -1; the box shows the other state
// before, so that every case changes it.
TEST(Correction, TheAverageBoxIsTickedOnlyForMinusOne) {
  const struct {
    cad::AttributeValue stored;
    int ticked;
  } cases[] = {{true, 1},
               {false, 0},
               {std::int16_t{-1}, 1},
               {std::int16_t{1}, 0},
               {std::string("-1"), 1},
               {std::string("True"), 0}};
  for (const auto& c : cases) {
    cad::Drawing d;
    d.add({60, 0, {}, cad::Group{{}, {{"種別記号", std::string("S")}, {"種別数字1", std::int16_t{3}},
                                       {"種別数字2", std::int16_t{0}}, {"本数", std::int16_t{2}},
                                       {"鉄筋径", std::string("D22")}, {"長さ", std::int16_t{1500}},
                                       {"平均長", c.stored}}}});
    HostedRun hosted(d, "select #60\n");
    PellickRun& run = hosted.run();
    run.barData(kAverageBox).setValue(1 - c.ticked);
    StartCorrection(run);
    const std::string text = cad::attributeText(c.stored);
    EXPECT_EQ(c.ticked, run.barData(kAverageBox).value()) << text;
    EXPECT_TRUE(run.barData.visible()) << text;
    EXPECT_EQ(std::to_string(hosted.host().positionOf(60)), run.barData(kModeMarker).text()) << text;
  }
}

}  // namespace
}  // namespace pellick
