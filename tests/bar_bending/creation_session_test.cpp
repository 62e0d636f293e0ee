// Creating bar groups end to end: measuring, dimensions, radius mark, label, group,
// record, the next number, and the ways out without writing anything.
#include <gtest/gtest.h>

#include "bar_bending/pellick_texts.h"
#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

using namespace pellick::testing;
using cad::Point;

// Through points come from PolarX/PolarY with the truncated pi: about 1e-13 off.
constexpr double kPolarNoise = 1e-9;

TEST(Creation, BuildsTheBarGroupWithDimensionsRadiusMarkLabelAndRecord) {
  cad::Drawing d = HookDrawing();
  // RunPellick drives the scripted session against d and returns the outcome and the transcript.
  // Status must be kExitOk before anything in the drawing is read, because every later index
  // assumes a finished bar.
  const auto run = RunPellick(d, kCreateHook + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const auto bars = BarGroups(d);
  // Exactly one group carries the bar record, so bars[0] is the one this session created.
  ASSERT_EQ(1u, bars.size());
  const cad::Handle bar = bars[0];
  EXPECT_EQ((std::vector<std::string>{"種別記号=S", "種別数字1=1", "種別数字2=0", "本数=1",
                                      "鉄筋径=D13", "長さ=1680", "平均長=0", "種別記号2=",
                                      "圧接個数=0"}),
            AttributeTexts(d, bar));

  // In selection order: the shape, then what the dimensioning selected, then the label.
  const auto& members = GroupAt(d, bar).members;
  std::vector<std::string> kinds;
  // Each member is mapped to its kind name, so one comparison checks both what is in the group and
  // the order it is in.
  for (cad::Handle h : members) kinds.push_back(cad::kindName(d.at(h).shape));
  ASSERT_EQ((std::vector<std::string>{"line", "arc", "line", "linearDimension", "group",
                                      "arcDimension", "linearDimension", "circle", "fixedText",
                                      "fixedText", "fixedText"}),
            kinds);
  // The shape keeps handles 1, 2 and 3 from the hook drawing once it is inside the group.
  EXPECT_EQ((std::vector<cad::Handle>{1, 2, 3}),
            (std::vector<cad::Handle>{members[0], members[1], members[2]}));

  // The first line's dimension after two refusals: back on the first side.
  const auto& first = std::get<cad::LinearDimension>(d.at(members[3]).shape);
  // p1 and p2 are the line's own ends in drawing order. The proposals alternate between two
  // options, so after two refusals the third offer is the first one again. That offer has its
  // through point at the start, 8 × 50 = 400 up.
  EXPECT_EQ((Point{0, 0}), first.p1);
  EXPECT_EQ((Point{1000, 0}), first.p2);
  EXPECT_NEAR(0, first.through.x, kPolarNoise);
  EXPECT_EQ(400, first.through.y);
  EXPECT_EQ(0, first.angle);
  EXPECT_EQ("1000", first.text);
  EXPECT_EQ(4500, d.at(members[3]).layer);
  EXPECT_EQ(kYellow, d.at(members[3]).pen);
  // members[6] is the vertical leg's dimension, accepted at its first offer. The leg starts at the
  // bend end (1140, 140), and the through point lies 400 to its left: 1140 − 400 = 740.
  const auto& leg = std::get<cad::LinearDimension>(d.at(members[6]).shape);
  EXPECT_EQ(740, leg.through.x);
  EXPECT_NEAR(140, leg.through.y, kPolarNoise);
  EXPECT_EQ(90, leg.angle);

  // The bend 270° → 0° about (1000, 140): the end on the horizontal axis lies right
  // of the centre, the one on the vertical axis below it; "R=140" up and left.
  const cad::Handle mark = members[4];
  // The radius mark is a nested group holding one fixed text and two lines, which run from the
  // centre to the two arc ends.
  const auto markTexts = MembersOf<cad::FixedText>(d, mark);
  ASSERT_EQ(1u, markTexts.size());
  const auto& r140 = std::get<cad::FixedText>(markTexts[0]->shape);
  EXPECT_EQ("R=140", r140.text);
  // (975, 190) is the centre (1000, 140) plus (−0.5 s, s) with s = 50. Origin 2 is the 270→0
  // quadrant, the same case as in the RadiusMarkFor table.
  EXPECT_EQ((Point{975, 190}), r140.at);
  EXPECT_EQ(2, r140.origin);
  EXPECT_EQ(2u, MembersOf<cad::Line>(d, mark).size());
  const auto& arcDimension = std::get<cad::ArcDimension>(d.at(members[5]).shape);
  EXPECT_EQ((Point{1000, 140}), arcDimension.centre);
  // 540 is the bend radius 140 plus the dimension offset 8 s = 400.
  EXPECT_EQ(140 + 8 * 50, arcDimension.radius);
  EXPECT_EQ(4500, d.at(members[5]).layer);
  EXPECT_EQ(kYellow, d.at(members[5]).pen);

  // The label: circle of 4 s at the picked corner + (4 s, 4 s), texts on layer 6510.
  const double cx = 2200, cy = 200, s = 50;
  const auto& circle = std::get<cad::Circle>(d.at(members[7]).shape);
  EXPECT_EQ((Point{cx, cy}), circle.centre);
  EXPECT_EQ(200, circle.radius);
  // Each text's position is the circle centre plus an offset in multiples of s, with its origin
  // code and a square text size.
  const struct {
    const char* text;
    Point at;
    int origin;
    double size;
  } label[] = {{"S", {cx + -2.8 * s, cy + -1.74 * s}, 0, 3.5},
               {"1", {cx + 2.1 * s, cy - 2.6 * s}, 2, 2.5},
               {"1 - D13 X 1680", {cx + 6.3 * s, cy - 3.5 * s}, 0, 3.5}};
  // members[8], [9] and [10] are the symbol, the number and the description, in that order.
  for (std::size_t i = 0; i < 3; ++i) {
    const cad::Entity& e = d.at(members[8 + i]);
    const auto& t = std::get<cad::FixedText>(e.shape);
    EXPECT_EQ(label[i].text, t.text);
    EXPECT_EQ(label[i].at, t.at) << t.text;
    EXPECT_EQ(label[i].origin, t.origin) << t.text;
    // Width and height both equal the size, and the two remaining TextSize fields are 0.
    EXPECT_EQ((cad::TextSize{label[i].size, label[i].size, 0, 0}), t.size) << t.text;
    EXPECT_EQ(0, t.angle);
    EXPECT_EQ(6510, e.layer);
    EXPECT_EQ(kYellow, e.pen);
  }

  // Outside the group: the note, the second bar, and the bend's plain arc dimension.
  EXPECT_TRUE(std::holds_alternative<cad::FixedText>(d.at(4).shape));
  EXPECT_EQ(0, d.parentOf(4));
  // The count covers top-level arc dimensions only: the bend's plain arc dimension. members[5] is
  // inside the group and is not counted.
  EXPECT_EQ(1u, TopLevelCount<cad::ArcDimension>(d));
  EXPECT_EQ(0, d.modal.layer);  // the saved layer is current again

  // The first two answers refuse the first line's dimension and the third accepts it. The fourth
  // accepts the leg's dimension; the arc asks no question. Placement follows: the prompt, the
  // picked point, the confirmation, then the main dialog again.
  ExpectInOrder(run.transcript,
                {"message box [加工図] この寸法線でよいですか？ (Yes/No, system-modal) -> No",
                 "message box [加工図] この寸法線でよいですか？ (Yes/No, system-modal) -> No",
                 "message box [加工図] この寸法線でよいですか？ (Yes/No, system-modal) -> Yes",
                 "message box [加工図] この寸法線でよいですか？ (Yes/No, system-modal) -> Yes",
                 "message box [配置点] 配置点(左下)を指定してください。 (OK, system-modal) -> OK",
                 "point (2000, 0)", "message box [加工図] この位置でよいですか？ (Yes/No, system-modal) -> Yes",
                 "dialog Form1 \"加工図作成\" shown"});
}

TEST(Creation, WithoutTheStandardLayersEverythingGoesOnTheCurrentLayer) {
  cad::Drawing d = HookDrawing();
  d.layers[4500].name = "D-STR-DIMENSION";  // "*D-STR-DIM*" still matches this one
  d.layers[6510].name = "D-MTR-TEXT";       // but "*D-MTR-TXT*" not this one
  // Layer 7 is added and made current, so "the current layer" can be told apart from layer 0.
  d.layers[7] = {"work", {}, 0, 1};
  d.modal.layer = 7;
  const auto run = RunPellick(d, kCreateHook + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto& members = GroupAt(d, BarGroups(d)[0]).members;
  // The dimension still lands on 4500 through the wildcard match. The label circle (members[7])
  // and its first text (members[8]) fall back to layer 7.
  EXPECT_EQ(4500, d.at(members[3]).layer);
  EXPECT_EQ(7, d.at(members[7]).layer);
  EXPECT_EQ(7, d.at(members[8]).layer);
  EXPECT_EQ(7, d.modal.layer);
}

TEST(Creation, TheNextBarProposesTheNextNumber) {
  const struct {
    const char* typed;
    const char* number1;
    const char* number2;
  } cases[] = {{"type Combo1 \"12\"\n", "種別数字1=13", "種別数字2=0"},
               {"type Combo1 \"12\"\ntype Combo2 \"4\"\n", "種別数字1=12", "種別数字2=5"}};
  for (const auto& c : cases) {
    cad::Drawing d = HookDrawing();
    std::string script = kCreateHook;
    // The typed lines go before the hook script's first "click OK", so the values are in the
    // dialog when the first bar is confirmed.
    script.insert(script.find("click OK"), c.typed);
    const auto run = RunPellick(d, script + kCreateStraight + kExit);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
    const auto bars = BarGroups(d);
    ASSERT_EQ(2u, bars.size());
    const auto second = AttributeTexts(d, bars[1]);
    // Indices 1 and 2 are 種別数字1 and 種別数字2 in the record order checked by the first test.
    EXPECT_EQ(c.number1, second[1]) << c.typed;
    EXPECT_EQ(c.number2, second[2]) << c.typed;
  }
}

// A bar numbered 32767 has no next number: the user is told, and the next bar shows
// the same number to be typed anew.
TEST(Creation, TheUserIsToldWhenTheNumberCannotGoOn) {
  // 32767 is the largest 16-bit value. It is tried in Combo1 alone, and in Combo2 with Combo1 at
  // 3.
  const char* const typed[] = {"type Combo1 \"32767\"\n",
                               "type Combo1 \"3\"\ntype Combo2 \"32767\"\n"};
  for (const char* t : typed) {
    cad::Drawing d = HookDrawing();
    std::string script = kCreateHook;
    script.insert(script.find("click OK"), t);
    const std::string told = "ok \"" + std::string(kBarNumberAtEnd) + "\"\n";
    const auto run = RunPellick(d, script + told + kExit);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
    // The message comes after the main dialog reappears, that is, after the first bar has been
    // written.
    ExpectInOrder(run.transcript, {"dialog Form1 \"加工図作成\" shown",
                                   "message box [加工図作成] " + std::string(kBarNumberAtEnd) +
                                       " (OK) -> OK"});
  }
}

TEST(Creation, AnUprightLabelAndTheAverageText) {
  cad::Drawing d = HookDrawing();
  std::string script = kCreateStraight;
  // Average length is ticked and R goes into Combo3, which becomes 種別記号2 in the record.
  script.insert(script.find("click OK"), "tick 平均長\ntype Combo3 \"R\"\n");
  // The first placement is refused once before the script's own acceptance. Every text checked
  // below comes out at angle 90.
  script.insert(script.find("yes \"この位置"), "no \"この位置でよいですか？\"\n");
  const auto run = RunPellick(d, script + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const cad::Handle bar = BarGroups(d)[0];
  // A ticked average is stored as −1; the unticked first test stores 0.
  EXPECT_EQ("平均長=-1", AttributeTexts(d, bar)[6]);
  EXPECT_EQ("種別記号2=R", AttributeTexts(d, bar)[7]);
  const auto texts = MembersOf<cad::FixedText>(d, bar);
  ASSERT_EQ(5u, texts.size());
  std::vector<std::string> contents;
  for (const cad::Entity* e : texts) {
    const auto& t = std::get<cad::FixedText>(e->shape);
    contents.push_back(t.text);
    EXPECT_EQ(90, t.angle) << t.text;
  }
  // The five texts are the symbol, the second symbol, the number, the description and the average
  // note.
  EXPECT_EQ((std::vector<std::string>{"S", "R", "1", "1 - D13 X 500", " (平均長)"}), contents);
  // The symbol turned a quarter about the centre (200, 3700).
  const auto& symbol = std::get<cad::FixedText>(texts[0]->shape);
  // A quarter turn maps the offset (dx, dy) = (−2.8 s, −1.74 s) to (−dy, dx). That gives (200 +
  // 87, 3700 − 140) = (287, 3560).
  EXPECT_EQ((Point{200 - -1.74 * 50, 3700 + -2.8 * 50}), symbol.at);
}

TEST(Creation, CancelLeavesTheDrawingAsItWasAfterMeasuring) {
  cad::Drawing d = HookDrawing();
  const auto run = RunPellick(d, "click データ作成\nselect #1 #4\nclick キャンセル\n" + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  // Top-level handles and the entity count stay at the hook drawing's five, so nothing measured is
  // left behind.
  EXPECT_EQ((std::vector<cad::Handle>{1, 2, 3, 4, 5}), d.topLevel());
  EXPECT_EQ(5u, d.size());
  ExpectInOrder(run.transcript, {"action: click \"キャンセル\"", "dialog Form1 \"加工図作成\" shown",
                                 "dialog Form3 hidden"});
}

TEST(Creation, ACancelledOrEmptySelectionOpensNoDialog) {
  for (const char* selection : {"select cancel\n", "select none\n"}) {
    cad::Drawing d = HookDrawing();
    const auto run = RunPellick(
        d, std::string("click データ作成\n") + selection +
               "ok \"鉄筋の図形が選択されていません。データ作成を中止します。\"\n" + kExit);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << selection << run.outcome.error;
    // Neither way reaches Form3 at all.
    EXPECT_EQ(std::string::npos, run.transcript.find("dialog Form3")) << run.transcript;
    // The main dialog is shown twice: once at start and once on return after the message.
    EXPECT_EQ(2u, Occurrences(run.transcript, "dialog Form1 \"加工図作成\" shown"));
    EXPECT_EQ(5u, d.size());
  }
}

TEST(Creation, AValueOutsideSixteenBitsIsRefusedAndTheDialogStaysOpen) {
  cad::Drawing d = HookDrawing();
  const std::string refused =
      "ok \"「鉄筋長」の値が範囲外です。-32768 から 32767 までの数値を入力してください。\"\n";
  std::string script = kCreateHook;
  // Text2 = 40000 is refused for 鉄筋長. Text2 is then corrected, but Combo4 = 99999 is refused for
  // 本数. Combo4 = 3 finally lets the script's own click OK go through.
  script.insert(script.find("click OK"), "type Text2 \"40000\"\nclick OK\n" + refused +
                                             "type Combo4 \"99999\"\ntype Text2 \"1700\"\nclick OK\n" +
                                             "ok \"「本数」の値が範囲外です。-32768 から 32767 までの数値を入力してください。\"\n" +
                                             "type Combo4 \"3\"\n");
  const auto run = RunPellick(d, script + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  const auto bars = BarGroups(d);
  ASSERT_EQ(1u, bars.size());
  EXPECT_EQ("本数=3", AttributeTexts(d, bars[0])[3]);
  EXPECT_EQ("長さ=1700", AttributeTexts(d, bars[0])[5]);
  // Form3 is hidden only once, so both refusals left it open.
  EXPECT_EQ(1u, Occurrences(run.transcript, "dialog Form3 hidden"));
}

TEST(Creation, ADevelopedLengthAbove32767IsOfferedButNotWritten) {
  cad::Drawing d;
  // The single 40000-long line gives a developed length outside int16. OK is refused, and
  // cancelling leaves the drawing with its one entity and no group.
  d.add({1, 0, kRedBar, cad::Line{{0, 0}, {40000, 0}}});
  const auto run = RunPellick(
      d, "click データ作成\nselect #1\nclick OK\n"
         "ok \"「鉄筋長」の値が範囲外です。-32768 から 32767 までの数値を入力してください。\"\n"
         "click キャンセル\n" + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_TRUE(BarGroups(d).empty());
  EXPECT_EQ(1u, d.size());
}

}  // namespace
}  // namespace pellick
