// 測点 run end to end: a drawing, a session script, the drawing and the coordinate list
// afterwards; the pick cycles with their refusals, Cancel, closing, and the example
// sessions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/app/program_runner.h"
#include "common/files/drawing_file.h"
#include "common/files/native/drawing_json.h"
#include "common/files/landxml/landxml_alignment.h"
#include "stations/messages.h"
#include "stations/sokuten_program.h"
#include "tests/stations/support/drawn_marks.h"
#include "tests/stations/support/example_alignment.h"
#include "tests/support/scripted_session.h"
#include "tests/support/xmllint.h"

namespace sokuten {
namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/stations";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Run {
  cad::testing::ScriptedRun result;
  std::size_t added = 0;
  testing::DrawnMarks marks;
  std::string csv;
};

// Runs 測点 on `d`; `csv`: ask for the coordinate list.
Run RunSokuten(cad::Drawing& d, const std::string& script, bool csv = false) {
  cad::ProgramExtras extras;
  if (csv) extras.setValue(kCoordinateListOption, "list.csv");
  const std::size_t before = d.topLevel().size();
  Run run;
  run.result = cad::testing::RunScripted(kProgram, SokutenMain, &d, script, &extras);
  run.added = d.topLevel().size() - before;
  run.marks = testing::MarksAfter(d, before);
  const auto output = extras.outputs().find(kCoordinateListOption);
  if (output != extras.outputs().end()) run.csv = output->second;
  return run;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Picks the elements with these handles in order, answering Yes to both questions
// (No to the second one after the last).
std::string Picks(std::initializer_list<int> handles) {
  std::string script;
  std::size_t left = handles.size();
  for (int handle : handles) {
    script += "touch #" + std::to_string(handle) + "\nyes\n" + (--left == 0 ? "no\n" : "yes\n");
  }
  return script;
}

const std::string kWholeExample = Picks({1, 2, 4, 5, 7, 8, 9});

TEST(SokutenSession, WithoutAHostTheOneMessageAndNothingElse) {
  const auto run = cad::testing::RunScripted(kProgram, SokutenMain, nullptr, "ok\n");
  EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status);
  EXPECT_EQ("message box [測点] CADがインストールされていません。終了します。 (OK) -> OK\n",
            run.transcript);
}

TEST(SokutenSession, TheExampleDrawingIsWhatItsGeneratorWrites) {
  std::ostringstream generated;
  cad::writeDrawing(testing::MakeExampleAlignment().drawing, generated);
  EXPECT_EQ(generated.str(), ReadFile(kExamples / "alignment.json"));
}

// The pick cycle: prompts with the element's number, the highlight, the questions;
// refusals of an unjoined element, of something that is no element and of an element
// picked twice; No to the first question unhighlights and still asks the second.
TEST(SokutenSession, PickCyclesWithTheirRefusals) {
  cad::Drawing d = testing::MakeExampleAlignment().drawing;
  d.add({0, 0, {}, cad::Circle{{0, -50000}, 5000}});  // #10
  const auto run = RunSokuten(d,
                              "touch #1\nyes\nyes\n"
                              "touch #4\nyes\nok \"連続していない要素です\"\nyes\n"
                              "touch #10\nyes\nok\nyes\n"
                              "touch #1\nyes\nok\nyes\n"
                              "touch #2\nno\nyes\n"
                              "touch #2\nyes\nno\n"
                              "click Cancel\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  const std::string& t = run.result.transcript;
  EXPECT_TRUE(Contains(t,
                       "prompt: 1番目の要素を指示して下さい\n"
                       "touch #1\n"
                       "message box [測点] この図形でよいですか？ (Yes/No, system-modal) -> Yes\n"
                       "message box [測点] 次の図形を選択しますか？ (Yes/No, system-modal) -> Yes\n"
                       "prompt: 2番目の要素を指示して下さい\n"
                       "touch #4\n"))
      << t;
  EXPECT_TRUE(Contains(
      t, std::string("message box [測点] ") + kNotAnElement + " (OK, system-modal) -> OK\n"));
  EXPECT_TRUE(Contains(
      t, std::string("message box [測点] ") + kAlreadyPicked + " (OK, system-modal) -> OK\n"));
  EXPECT_TRUE(Contains(t,
                       "touch #2\n"
                       "message box [測点] この図形でよいですか？ (Yes/No, system-modal) -> No\n"
                       "message box [測点] 次の図形を選択しますか？ (Yes/No, system-modal) -> Yes\n"
                       "prompt: 2番目の要素を指示して下さい\n"));
  EXPECT_TRUE(Contains(t, "prompt cleared\ndialog Form1 \"測点\" shown\n"));
  // Cancel: loopend, nothing drawn.
  EXPECT_TRUE(Contains(t, "action: click Cancel\nnote: loopend\n"));
  EXPECT_EQ(0u, run.added);
}

TEST(SokutenSession, RunWithoutAnElementSaysSoAndDrawsNothing) {
  cad::Drawing d = testing::MakeExampleAlignment().drawing;
  const auto run = RunSokuten(d, "touch #1\nno\nno\nclick 実行\nok\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  EXPECT_TRUE(Contains(run.result.transcript,
                       std::string("message box [測点] ") + kNoElements + " (OK, system-modal)"));
  EXPECT_EQ(0u, run.added);
}

TEST(SokutenSession, ClosingTheDialogDrawsNothing) {
  cad::Drawing d = testing::MakeExampleAlignment().drawing;
  const auto run = RunSokuten(d, Picks({1}) + "close Form1\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  EXPECT_FALSE(Contains(run.result.transcript, "loopend"));
  EXPECT_EQ(0u, run.added);
}

// A refused field leaves the dialog as it was; put right, the run goes on.
TEST(SokutenSession, RefusedFieldsKeepTheDialog) {
  cad::Drawing d = testing::MakeExampleAlignment().drawing;
  const auto run = RunSokuten(d, Picks({1}) +
                                     "type Text3 \"-20\"\nclick 実行\n"
                                     "ok \"測点間隔には0.001（1mm）以上の値を入力して下さい\"\n"
                                     "type Text3 20\ntype Text5 \"abc\"\nclick 実行\n"
                                     "ok \"測点文字の間隔には数値を入力して下さい\"\n"
                                     "type Text5 100\ntype Text1 \"\"\nclick 実行\n"
                                     "ok \"始点測点には数値を入力して下さい\"\n"
                                     "type Text1 0\nclick 実行\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  // Only the run that went through called loopend.
  const std::string& t = run.result.transcript;
  EXPECT_EQ(t.find("note: loopend"), t.rfind("note: loopend"));
  EXPECT_TRUE(Contains(t, "action: type Text1 \"0\"\n"));
  EXPECT_EQ((std::vector<std::string>{"NO.0"}), run.marks.textStrings());
  EXPECT_EQ(3u, run.marks.lines.size());  // 0, 20, 40 on the 60 m line
}

TEST(SokutenSession, AnUnusablePaperScaleDrawsNothing) {
  cad::Drawing d = testing::MakeExampleAlignment().drawing;
  d.layers[0].scaleA = -1;  // a layer scale pair the file format allows
  d.layers[0].scaleB = 1;
  const auto run = RunSokuten(d, Picks({1}) + "click 実行\nok\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  EXPECT_TRUE(Contains(run.result.transcript, "note: loopend\nmessage box [測点] " +
                                                  std::string(kBadPaperScale)));
  EXPECT_EQ(0u, run.added);
}

TEST(SokutenSession, TooManyStationsAreRefused) {
  cad::Drawing d;
  d.add({0, 0, {}, cad::Line{{0, 0}, {2000000, 0}}});  // 2 km
  const auto run = RunSokuten(d, Picks({1}) +
                                     "click Option3(2)\ntype Text8 0.0003\nclick 実行\nok\n"
                                     "type Text8 0.001\nclick 実行\nok\nclick Cancel\n");
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  EXPECT_TRUE(
      Contains(run.result.transcript, "測点横棒の間隔には0.001（1mm）以上の値を入力して下さい"));
  EXPECT_TRUE(Contains(run.result.transcript, kTooManyStations));
  EXPECT_EQ(0u, run.added);
}

// The station-type example: texts and circles every 20 m, ticks every 10 m, the
// special points with SP, and the coordinate list.
TEST(SokutenExample, StationTypeWithTheCoordinateList) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "alignment.json");
  const auto run = RunSokuten(d, ReadFile(kExamples / "station_type.session"), true);
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  const std::vector<std::string> texts = run.marks.textStrings();
  ASSERT_EQ(17u + 8u, texts.size());
  EXPECT_EQ("NO.0", texts.front());
  EXPECT_EQ("NO.16", texts[16]);
  EXPECT_EQ(
      (std::vector<std::string>{"KA1-1", "KE1-1", "KE1-2", "KA1-2", "BC.2", "SP.2", "EC.2", "EP."}),
      std::vector<std::string>(texts.begin() + 17, texts.end()));
  EXPECT_EQ(34u, run.marks.lines.size());  // ticks every 10 m over 334 m
  EXPECT_EQ(17u + 8u, run.marks.circles.size());

  std::istringstream csv(run.csv);
  std::vector<std::string> rows;
  for (std::string row; std::getline(csv, row);) rows.push_back(row);
  ASSERT_EQ(1u + 34u + 8u, rows.size());
  // The alignment starts at the drawing's origin heading east (+x): X north, Y east,
  // azimuths clockwise from north.
  EXPECT_EQ("\xEF\xBB\xBF測点,追加距離(m),X(m),Y(m),方向角(度),方向角(度分秒)\r", rows[0]);
  EXPECT_EQ("NO.0,0.000,0.000,0.000,90.000000,90°00′00.0″\r", rows[1]);
  EXPECT_EQ("NO.0+10.000,10.000,0.000,10.000,90.000000,90°00′00.0″\r", rows[2]);
  EXPECT_EQ("NO.2+10.000,50.000,0.000,50.000,90.000000,90°00′00.0″\r", rows[6]);
  EXPECT_EQ("KA1-1,50.000,0.000,50.000,90.000000,90°00′00.0″\r", rows[7]);
  // KE1-1 at the clothoid's end: L = 20 m, τ = 0.125 rad = 7.161972° to the left of east.
  EXPECT_EQ("KE1-1,70.000,0.832,69.969,82.838028,82°50′16.9″\r", rows[10]);
  EXPECT_EQ("EP.,334.005,172.263,249.478,70.000000,70°00′00.0″\r", rows.back());
}

// The flag-type example: from NO.0+12.500, the rows as they come, flags without SP.
TEST(SokutenExample, FlagType) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "alignment.json");
  const auto run = RunSokuten(d, ReadFile(kExamples / "flag_type.session"));
  ASSERT_EQ(cad::kExitOk, run.result.outcome.status) << run.result.outcome.error;
  EXPECT_EQ(
      (std::vector<std::string>{"NO.5", "NO.10", "NO.15", "NO.0+12.500 BP.", "NO.3+2.500 KA1-1",
                                "NO.4+2.500 KE1-1", "NO.8+.238 KE1-2", "NO.9+.238 KA1-2",
                                "NO.10+19.238 BC.2", "NO.15+6.505 EC.2", "NO.17+6.505 EP."}),
      run.marks.textStrings());
  // Ticks at every full station from 20 m to 340 m (the start at 12.5 m gets none), and
  // the 8 leaders.
  EXPECT_EQ(17u + 8u, run.marks.lines.size());
  EXPECT_EQ(3u, run.marks.circles.size());
  EXPECT_TRUE(run.csv.empty());
}

// The LandXML example: the alignment handed over with the run, valid, from the start
// station of the dialog; Cancel hands nothing over.
TEST(SokutenLandXml, WrittenWithTheRunOnly) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Cancel" : "実行");
    cad::Drawing d = cad::readDrawingFile(kExamples / "alignment.json");
    std::string script = ReadFile(kExamples / "landxml_export.session");
    if (cancel) script.replace(script.rfind("click 実行"), 12, "click Cancel");
    cad::ProgramExtras extras;
    extras.setValue(kLandXmlOption, "alignment.xml");
    const auto run = cad::testing::RunScripted(kProgram, SokutenMain, &d, script, &extras);
    ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
    const auto file = extras.outputs().find(kLandXmlOption);
    if (cancel) {
      EXPECT_EQ(extras.outputs().end(), file);
      continue;
    }
    ASSERT_NE(extras.outputs().end(), file);
    EXPECT_EQ(0, cad::testing::Xmllint(file->second)) << file->second;
    const cad::LandXmlReading read = cad::readLandXml(file->second);
    ASSERT_TRUE(read.problems.empty()) << read.problems.front();
    ASSERT_EQ(1u, read.alignments.size());
    EXPECT_EQ(205, read.alignments[0].staStart);
    // line, spiral, curve, spiral, line, curve, line
    std::vector<std::size_t> kinds;
    for (const cad::AlignmentElement& e : read.alignments[0].elements) kinds.push_back(e.index());
    EXPECT_EQ((std::vector<std::size_t>{0, 2, 1, 2, 0, 1, 0}), kinds);
  }
}

// From the command line: a LandXML path that cannot be written (its folder does not
// exist), and neither the drawing nor the coordinate list is written.
TEST(SokutenLandXml, AnUnwritablePathWritesNothingAtAll) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sokuten_landxml_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string drawing = (kExamples / "alignment.json").string();
  const std::string script = (kExamples / "landxml_export.session").string();
  const std::string out = (folder / "out.json").string();
  const std::string csv = (folder / "out.csv").string();
  const char* argv[] = {"sokuten", "--drawing", drawing.c_str(), "--script", script.c_str(),
                        "--out", out.c_str(), "--csv", csv.c_str(), "--landxml",
                        "/nonexistent-folder/out.xml"};
  ::testing::internal::CaptureStderr();
  const int status = cad::runProgram(kProgram, SokutenMain, 11, argv);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(cad::kExitBadFile, status);
  EXPECT_NE(std::string::npos, error.find("/nonexistent-folder/out.xml: cannot create a file"))
      << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sokuten
