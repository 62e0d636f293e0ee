// Morvik's bar list files in a whole run: written from the records in the drawn
// schedule's order, handed over only when the schedule is drawn, bars without legs
// and bends named and left out of the BVBS file, unusable option values refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bar_schedule/bvbs_record.h"
#include "bar_schedule/morvik_program.h"
#include "common/app/program_runner.h"
#include "common/files/drawing_file.h"
#include "tests/support/scripted_session.h"

namespace morvik {
namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/bar_schedule";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record line from its text up to "C": the checksum and the line end added.
std::string Line(const std::string& body) {
  return body + "C" + std::to_string(BvbsChecksum(body + "C")) + "@\r\n";
}

cad::ProgramExtras AllFiles() {
  cad::ProgramExtras extras;
  extras.setValue(kCsvOption, "out.csv");
  extras.setValue(kXlsxOption, "out.xlsx");
  extras.setValue(kBvbsOption, "out.abs");
  extras.setValue(kBvbsProjectOption, "P001");
  extras.setValue(kBvbsDrawingOption, "S-12");
  return extras;
}

// The fields of a BF2D record line, and its legs and bends, as a bending machine
// reads them.
struct ReadRecord {
  std::map<char, std::string> header;
  std::vector<std::pair<double, double>> legs;  // length, bend
};

ReadRecord Parse(const std::string& line) {
  ReadRecord record;
  const std::size_t geometry = line.find("@G");
  std::istringstream fields(line.substr(5, geometry - 5));
  for (std::string field; std::getline(fields, field, '@');) {
    if (field.size() > 1) record.header[field[0]] = field.substr(1);
  }
  std::istringstream blocks(line.substr(geometry + 2, line.find("@C") - geometry - 2));
  for (std::string l, w; std::getline(blocks, l, '@') && std::getline(blocks, w, '@');) {
    record.legs.emplace_back(std::stod(l.substr(1)), std::stod(w.substr(1)));
  }
  return record;
}

// The deduction rule as docs/bar_schedule.md states it, from the record's own fields.
double CutLengthFromTheLegs(const ReadRecord& r) {
  const double s = std::stod(r.header.at('s'));
  const double d = std::stod(r.header.at('d'));
  const double pi = 3.14159265358979;
  double l = 0;
  for (const auto& [length, bend] : r.legs) {
    l += length;
    const double theta = std::fabs(bend) * pi / 180;
    const double outer = s / 2 + d;
    l -= bend == 0 ? 0 : 2 * (theta <= pi / 2 ? outer * std::tan(theta / 2) : outer) - theta * (s / 2 + d / 2);
  }
  return l;
}

TEST(MorvikBarLists, TheExampleWritesAllThreeFilesAndLeavesTheHoopOutOfBvbs) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "bent_bars.json");
  cad::ProgramExtras extras = AllFiles();
  const auto run = cad::testing::RunScripted(kProgram, MorvikMain, &d,
                                             ReadFile(kExamples / "bar_lists.session"), &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_NE(std::string::npos,
            run.transcript.find("message box [鉄筋表] 次の鉄筋は形を直線と曲げで表せないため、"
                                "BVBS ファイルに書きません。\\nR1：円があり、直線と曲げで表せません\\n"
                                "S2：平均長の鉄筋で、一本ごとの長さが図面にありません "
                                "(OK, system-modal) -> OK"))
      << run.transcript;

  const auto& outputs = extras.outputs();
  ASSERT_EQ(3u, outputs.size());
  // Alphabetical order as the schedule: R1, S1 … S4, the hoop and the average-length
  // bar left out. Legs are outside dimensions. The U bar (D13) is drawn with R 140 on
  // its centre line, so it bends on a mandrel of 267; the L bar's corner bends on the
  // default 40 and is shorter than its sharp drawing; the bent-up bar (D19, R 200)
  // turns left then right on 381.
  EXPECT_EQ(Line("BF2D@HjP001@rS-12@i@pS1@l3881@n24@e3.86@d13@gSD345@s267@v@"
                 "Gl1007@w90@l2013@w90@l1007@w0@") +
                Line("BF2D@HjP001@rS-12@i@pS3@l1789@n10@e1.01@d10@gSD345@s40@v@"
                     "Gl1205@w90@l605@w0@") +
                Line("BF2D@HjP001@rS-12@i@pS4@l3115@n6@e7.02@d19@gSD345@s381@v@"
                     "Gl1087@w45@l974@w-45@l1087@w0@"),
            outputs.at(kBvbsOption));
  // Every record describes one bar: its length recomputed from its legs and mandrel.
  std::istringstream lines(outputs.at(kBvbsOption));
  int records = 0;
  for (std::string line; std::getline(lines, line); ++records) {
    const ReadRecord record = Parse(line);
    EXPECT_NEAR(std::stod(record.header.at('l')), CutLengthFromTheLegs(record), 1.0) << line;
  }
  EXPECT_EQ(3, records);
  const std::string& csv = outputs.at(kCsvOption);
  EXPECT_EQ(0u, csv.find("\xEF\xBB\xBF種別,"));
  EXPECT_NE(std::string::npos, csv.find("\r\nR1,D13,2520,16,0.995,2.51,40,16,\r\nS1,D13,3880,24,"));
  EXPECT_NE(std::string::npos, csv.find("\r\n総質量,"));
  EXPECT_EQ(0u, outputs.at(kXlsxOption).find("PK"));  // a zip package
}

// A bar drawn with bends tighter than the grade allows is written as drawn and named.
TEST(MorvikBarLists, BendsTighterThanTheGradeAllowsAreNamed) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "bent_bars.json");
  cad::ProgramExtras extras = AllFiles();
  extras.setValue(kBvbsGradeOption, "SD390");  // 2.5d: the bent-up bar's 190.5 mm passes
  extras.setValue(kBvbsMandrelOption, "30");   // the L bar's corner on 30 mm: 15 < 25
  std::string script = ReadFile(kExamples / "bar_lists.session");
  script.insert(script.find("ok \"配置点"), "ok\n");
  const auto run = cad::testing::RunScripted(kProgram, MorvikMain, &d, script, &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error << run.transcript;
  EXPECT_NE(std::string::npos,
            run.transcript.find("message box [鉄筋表] 次の鉄筋は曲げ内法半径が JIS G 3112 の最小値より"
                                "小さく描かれています。BVBS ファイルには描かれたとおりに書きます。\\n"
                                "S3：曲げ内法半径 15 mm（D10 の SD390 の最小 2.5d = 25 mm） "
                                "(OK, system-modal) -> OK"))
      << run.transcript;
  EXPECT_NE(std::string::npos, extras.outputs().at(kBvbsOption).find("@pS3@l1791@n10@e1.01@d10@gSD390@s30@"))
      << extras.outputs().at(kBvbsOption);
}

// The bars of this drawing are polylines, which the bar-bending tool never makes:
// every one is named, and the BVBS file holds no record.
TEST(MorvikBarLists, BarsDrawnAsPolylinesAreNamedAndLeftOut) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "bar_groups.json");
  cad::ProgramExtras extras;
  extras.setValue(kBvbsOption, "out.abs");
  const auto run = cad::testing::RunScripted(
      kProgram, MorvikMain, &d,
      "click 実行\nselect window -500,-2000 20000,7000\nclick アルファベット順\nok\nok\n"
      "point 22000,7000\n",
      &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_NE(std::string::npos,
            run.transcript.find("BVBS ファイルに書きません。\\nB1：折れ線（ポリライン）があり、"
                                "直線と曲げで表せません\\nB2："))
      << run.transcript;
  EXPECT_EQ("", extras.outputs().at(kBvbsOption));
}

TEST(MorvikBarLists, NothingIsHandedOverWhenThePlacementIsCancelled) {
  cad::Drawing d = cad::readDrawingFile(kExamples / "bent_bars.json");
  cad::ProgramExtras extras = AllFiles();
  const auto run = cad::testing::RunScripted(
      kProgram, MorvikMain, &d,
      "click 実行\nselect window -1000,-3000 9000,3000\nclick アルファベット順\nok\ncancel\n",
      &extras);
  ASSERT_EQ(cad::kExitOk, run.outcome.status) << run.outcome.error;
  EXPECT_TRUE(extras.outputs().empty());
}

TEST(MorvikBarLists, UnusableOptionValuesAreRefusedBeforeAnything) {
  struct Case {
    const char* option;
    const char* value;
    const char* message;
  };
  const std::vector<Case> cases = {
      {kBvbsMandrelOption, "5.5",
       "--bvbs-mandrel の値「5.5」は曲げ内法直径（1 から 9999 までの整数、mm）として読めません。終了します。"},
      {kBvbsMandrelOption, "0",
       "--bvbs-mandrel の値「0」は曲げ内法直径（1 から 9999 までの整数、mm）として読めません。終了します。"},
      {kBvbsProjectOption, "P@1", "--bvbs-project の値「P@1」に「@」があり、BVBS に書けません。終了します。"},
      {kBvbsGradeOption, "ＳＤ３４５",
       "--bvbs-grade の値「ＳＤ３４５」に英数字と記号（半角）以外の文字があり、BVBS に書けません。終了します。"},
  };
  for (const Case& c : cases) {
    cad::Drawing d = cad::readDrawingFile(kExamples / "bent_bars.json");
    cad::ProgramExtras extras = AllFiles();
    extras.setValue(c.option, c.value);
    const auto run = cad::testing::RunScripted(kProgram, MorvikMain, &d, "ok\n", &extras);
    EXPECT_EQ(cad::kExitProgramEnded, run.outcome.status) << c.option;
    EXPECT_EQ("message box [鉄筋表] " + std::string(c.message) + " (OK) -> OK\n", run.transcript)
        << c.option;
    EXPECT_TRUE(extras.outputs().empty());
  }
}

// From the command line: one file that cannot be written (its folder does not exist)
// and neither the drawing nor any other bar list is written.
TEST(MorvikBarLists, AnUnwritablePathWritesNothingAtAll) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("morvik_bar_lists_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string drawing = (kExamples / "bent_bars.json").string();
  const std::string script = (kExamples / "bar_lists.session").string();
  const std::string out = (folder / "out.json").string();
  const std::string csv = (folder / "out.csv").string();
  const std::string abs = (folder / "out.abs").string();
  const char* argv[] = {"morvik", "--drawing", drawing.c_str(), "--script", script.c_str(),
                        "--out", out.c_str(), "--csv", csv.c_str(), "--xlsx",
                        "/nonexistent-folder/out.xlsx", "--bvbs", abs.c_str()};
  testing::internal::CaptureStderr();
  const int status = cad::runProgram(kProgram, MorvikMain, 13, argv);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(cad::kExitBadFile, status);
  EXPECT_NE(std::string::npos, error.find("/nonexistent-folder/out.xlsx: cannot create a file"))
      << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace morvik
