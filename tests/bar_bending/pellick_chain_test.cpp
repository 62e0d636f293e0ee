// Creation, correction and data check in one session on one drawing, and the
// example sessions under examples/bar_bending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

using namespace pellick::testing;

// Gathers the text of each fixed-text member the group holds, in the order MembersOf returns them;
// std::get throws bad_variant_access should a returned member hold another shape.
std::vector<std::string> TextsOf(const cad::Drawing& d, cad::Handle group) {
  std::vector<std::string> texts;
  for (const cad::Entity* e : MembersOf<cad::FixedText>(d, group)) {
    texts.push_back(std::get<cad::FixedText>(e->shape).text);
  }
  return texts;
}

TEST(PellickChain, CreateTwoCorrectOneCheckBothDiscardTheSecond) {
  cad::Drawing d = HookDrawing("901");
  std::string straight = kCreateStraight;
  // Splices a tick on the 平均長 box in just before the first click OK of the straight-bar script, so
  // that bar is created with the box ticked; insert throws out_of_range should the script hold no
  // click OK.
  straight.insert(straight.find("click OK"), "tick 平均長\n");
  const std::string correct =
      "click データ修正\nselect #1\ntype Combo4 \"5\"\npick Combo3 \"L\"\npick Combo6 \"1\"\nclick OK\n";
  const std::string check =
      "click データチェック\nchoose 全要素をチェックする\nclick チェック開始\n"
      "click 次へ\nclick 加工図属性を破棄\n";
  // One session runs the hook, the creation, the correction of #1's group, the check and the exit,
  // all against the same drawing d.
  const auto run = RunPellick(d, kCreateHook + straight + correct + check + kExit);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;

  const auto bars = BarGroups(d);
  ASSERT_EQ(1u, bars.size());
  const cad::Handle s1 = bars[0];
  EXPECT_EQ(s1, d.parentOf(1));
  // The 5 typed into Combo4 and the L and 1 picked in the correction script show up here and again
  // in the group's texts below.
  EXPECT_EQ((std::vector<std::string>{"種別記号=S", "種別数字1=1", "種別数字2=0", "本数=5",
                                      "鉄筋径=D13", "長さ=1680", "平均長=0", "種別記号2=L",
                                      "圧接個数=1"}),
            AttributeTexts(d, s1));
  EXPECT_EQ((std::vector<std::string>{"1", "S", "L", "5 - D13 X 1680"}), TextsOf(d, s1));
  EXPECT_EQ(2u, MembersOf<cad::LinearDimension>(d, s1).size());
  EXPECT_EQ(1u, MembersOf<cad::ArcDimension>(d, s1).size());
  EXPECT_EQ(1u, MembersOf<cad::Group>(d, s1).size());  // the R=140 mark
  EXPECT_EQ(1u, MembersOf<cad::Circle>(d, s1).size());

  // S2 dissolved: its line, dimension, circle and texts stand alone.
  EXPECT_EQ(0, d.parentOf(5));
  EXPECT_EQ(1u, TopLevelCount<cad::LinearDimension>(d));
  EXPECT_EQ(1u, TopLevelCount<cad::Circle>(d));
  std::vector<std::string> loose;
  // Top-level fixed texts in the drawing's top-level order, so the list also pins where the
  // dissolved group's texts landed.
  for (cad::Handle h : d.topLevel()) {
    if (const auto* t = std::get_if<cad::FixedText>(&d.at(h).shape)) loose.push_back(t->text);
  }
  EXPECT_EQ((std::vector<std::string>{"note", "S", "2", "1 - D13 X 500", " (平均長)"}), loose);
  EXPECT_EQ(1u, TopLevelCount<cad::ArcDimension>(d));  // the bend's plain arc dimension

  // The check dialog is hidden only after the main window has been shown again.
  ExpectInOrder(run.transcript,
                {"dialog Form5 \"データチェック\" shown", "Command1: command button \"次へ\"",
                 "Command2: command button \"加工図属性を破棄\"", "action: click \"次へ\"",
                 "action: click \"加工図属性を破棄\"", "dialog Form1 \"加工図作成\" shown",
                 "dialog Form5 hidden"});
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as stored; a file that cannot be opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drawings are compared through their written JSON, so a mismatch shows as a text difference.
std::string JsonOf(const cad::Drawing& d) {
  std::ostringstream out;
  cad::writeDrawing(d, out);
  return out.str();
}

const std::filesystem::path kExamples = std::filesystem::path(SUITE_SOURCE_DIR) / "examples/bar_bending";

// Runs an example session as the example runner does, with its host version if it names one.
cad::testing::ScriptedRun RunExample(cad::Drawing& d, const char* session) {
  const std::string script = ReadText(kExamples / session);
  const std::string header = "# host version: ";
  // Only the first header line counts; the version is the rest of that line, or the rest of the
  // script if no newline follows, since npos minus from then exceeds the remaining length.
  if (const std::size_t at = script.find(header); at != std::string::npos) {
    const std::size_t from = at + header.size();
    d.hostVersion = script.substr(from, script.find('\n', from) - from);
  }
  return RunPellick(d, script);
}

TEST(PellickExamples, CreationGivesTheDrawingTheOtherExamplesStartFrom) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "u_bar.json");
  const auto run = RunExample(d, "create_bars.session");
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_EQ(JsonOf(cad::readDrawingFile(kExamples / "u_bar_created.json")), JsonOf(d));
  const auto bars = BarGroups(d);
  ASSERT_EQ(2u, bars.size());
  // Indexes 4, 5 and 6 are where 鉄筋径, 長さ and 平均長 sit in the nine-entry attribute list the chain
  // test checks.
  EXPECT_EQ("長さ=3880", AttributeTexts(d, bars[0])[5]);
  EXPECT_EQ("鉄筋径=D16", AttributeTexts(d, bars[1])[4]);
  EXPECT_EQ("平均長=-1", AttributeTexts(d, bars[1])[6]);
}

TEST(PellickExamples, CorrectionAndCheckOfTheCreatedBars) {
  // Each session reads its own copy of the created drawing, so the correction cannot change what
  // the two checks start from.
  cad::Drawing corrected = cad::readDrawingFile(kExamples / "u_bar_created.json");
  const auto correction = RunExample(corrected, "correct_bar.session");
  ASSERT_EQ(cad::kExitOk, correction.outcome.status) << correction.outcome.error;
  const cad::Handle s1 = BarGroups(corrected)[0];
  EXPECT_EQ((std::vector<std::string>{"種別記号=S", "種別数字1=1", "種別数字2=0", "本数=30",
                                      "鉄筋径=D13", "長さ=3880", "平均長=0", "種別記号2=A",
                                      "圧接個数=2"}),
            AttributeTexts(corrected, s1));
  EXPECT_EQ((std::vector<std::string>{"1", "S", "A", "30 - D13 X 3880"}), TextsOf(corrected, s1));

  cad::Drawing checked = cad::readDrawingFile(kExamples / "u_bar_created.json");
  const auto check = RunExample(checked, "check_bars.session");
  ASSERT_EQ(cad::kExitOk, check.outcome.status) << check.outcome.error;
  EXPECT_EQ(1u, BarGroups(checked).size());

  cad::Drawing ranged = cad::readDrawingFile(kExamples / "u_bar_created.json");
  const auto range = RunExample(ranged, "check_range.session");
  ASSERT_EQ(cad::kExitOk, range.outcome.status) << range.outcome.error;
  // The range check keeps both groups, while the full check leaves one.
  EXPECT_EQ(2u, BarGroups(ranged).size());
  ExpectInOrder(range.transcript, {"message box [加工図作成] チェック範囲を指示して下さい (OK) -> OK",
                                   "dialog Form5 \"データチェック\" shown", "dialog Form5 hidden"});
}

}  // namespace
}  // namespace pellick
