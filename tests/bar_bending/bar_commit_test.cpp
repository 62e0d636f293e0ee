// The bar data dialog's OK: the order of its steps in creation and in correction,
// and what it leaves in the record and the dialog for the next use.
#include "bar_bending/bar_commit.h"

#include <gtest/gtest.h>

#include "bar_bending/bar_data_dialog.h"
#include "tests/bar_bending/hosted_run.h"
#include "tests/bar_bending/session_support.h"

namespace pellick {
namespace {

// The steps of a commit as the calls show them: dialogs, the first call of the
// dimensioning and of each label procedure, the group, the record and the end of the
// selection.
std::vector<std::string> Steps(const std::vector<std::string>& calls) {
  const std::string starts[] = {"shown ",          "hidden ",       "getmodaldimtextattributeex(",
                                "box(4096",        "selectall(",    "Database.groupSelection(",
                                "addgroupattribute(", "setgroupattribute2(", "getgroupattributecount(",
                                "redraw(",         "selectend("};
  std::vector<std::string> steps;
  for (const std::string& call : calls) {
    for (const std::string& start : starts) {
      if (call.rfind(start, 0) == 0) steps.push_back(call);
    }
  }
  return steps;
}

void TickAverageAndOpen(testing::HostedRun& hosted) {
  PellickRun& run = hosted.run();
  run.barData(kAverageBox).setValue(1);
  run.barData.show();
  hosted.clearCalls();
}

TEST(CommitBar, CreationStepsInOrder) {
  cad::Drawing d;
  d.add({1, 0, testing::kRedBar, cad::Line{{0, 0}, {1000, 0}}});
  testing::HostedRun hosted(d, "select #1\nyes \"この寸法線でよいですか？\"\n"
                               "ok \"配置点(左下)を指定してください。\"\npoint 0,100\n"
                               "yes \"この位置でよいですか？\"\n");
  PellickRun& run = hosted.run();
  hosted.Select();
  run.record.number1 = 12;
  TickAverageAndOpen(hosted);  // measures 1000 and offers S12
  CommitBar(run);

  // The group (#8) holds the line (#1), its dimension and the five label entities; the
  // record is the dialog's: S12, the measured 1000, the default count and diameter.
  const char* const attributes[] = {"種別記号, \"S\"", "種別数字1, 12",   "種別数字2, 0",
                                    "本数, 1",         "鉄筋径, \"D13\"", "長さ, 1000",
                                    "平均長, true",    "種別記号2, \"\"", "圧接個数, 0"};
  std::vector<std::string> expected = {
      "hidden Form3", "getmodaldimtextattributeex()",
      "box(4096, [配置点] 配置点(左下)を指定してください。) -> 1",
      "Database.groupSelection() -> #8"};
  for (const char* attribute : attributes) {
    expected.push_back(std::string("addgroupattribute(#8, ") + attribute + ") -> #8");
  }
  expected.insert(expected.end(), {"selectend()", "shown Form1"});
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(Steps(hosted.calls())));
  EXPECT_EQ("平均長=-1", testing::AttributeTexts(d, 8)[6]);

  // Written with the flag set; the flag is cleared, the box keeps its tick, the number
  // advances and the marker is empty.
  EXPECT_FALSE(run.record.average);
  EXPECT_EQ(1, run.barData(kAverageBox).value());
  EXPECT_EQ(13, run.record.number1);
  EXPECT_TRUE(InCreationMode(run.barData));
}

TEST(CommitBar, CorrectionStepsInOrder) {
  cad::Drawing d;
  d.add({60, 0, {}, cad::Group{{}, {{"種別記号", std::string("S")}, {"種別数字1", std::int16_t{3}},
                                     {"種別数字2", std::int16_t{0}}, {"本数", std::int16_t{2}},
                                     {"鉄筋径", std::string("D22")}, {"長さ", std::int16_t{1500}},
                                     {"平均長", false}}}});
  d.addToGroup(60, {61, 0, testing::kRedBar, cad::Line{{0, 0}, {1500, 0}}});
  testing::HostedRun hosted(d, "");
  PellickRun& run = hosted.run();
  run.record.number1 = 3;
  run.barData(kModeMarker).setText(std::to_string(hosted.host().positionOf(60)));
  run.barData(kNumber1Field).setText("3");
  TickAverageAndOpen(hosted);  // no measuring in correction
  CommitBar(run);

  // The seven stored attributes are replaced with the dialog's record (only the number
  // was set), the two missing ones appended.
  const char* const attributes[] = {"種別記号, \"S\"", "種別数字1, 3", "種別数字2, 0", "本数, 1",
                                    "鉄筋径, \"D13\"", "長さ, 0",      "平均長, true"};
  std::vector<std::string> expected = {"hidden Form3"};
  for (const char* attribute : attributes) {
    expected.push_back(std::string("setgroupattribute2(#60, ") + attribute + ") -> #60");
  }
  expected.insert(expected.end(), {"getgroupattributecount(#60) -> 7",
                                   "addgroupattribute(#60, 種別記号2, \"\") -> #60",
                                   "addgroupattribute(#60, 圧接個数, 0) -> #60", "selectall(false)",
                                   "redraw()", "selectend()", "shown Form1"});
  EXPECT_EQ(cad::testing::Lines(expected), cad::testing::Lines(Steps(hosted.calls())));
  EXPECT_EQ("平均長=-1", testing::AttributeTexts(d, 60)[6]);
  EXPECT_FALSE(run.record.average);
  EXPECT_EQ(1, run.barData(kAverageBox).value());
  EXPECT_EQ(3, run.record.number1);  // a correction does not advance the number
  EXPECT_TRUE(InCreationMode(run.barData));
}

}  // namespace
}  // namespace pellick
