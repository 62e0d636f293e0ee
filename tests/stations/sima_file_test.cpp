// The SIMA coordinate file: its records and encoding, the texts it refuses, and the
// file of the station-type example read back record by record against the CSV list.
#include "stations/sima_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/files/drawing_file.h"
#include "common/files/dxf/dxf_code_page.h"
#include "common/host/drawing_host.h"
#include "common/records/alignment_name.h"
#include "stations/sokuten_program.h"
#include "tests/common/host/fake_user.h"
#include "tests/support/scripted_session.h"

namespace sokuten {
namespace {

const std::filesystem::path kExamples =
    std::filesystem::path(SUITE_SOURCE_DIR) / "examples/stations";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fields of each CR LF line of a text, a record's closing comma dropped.
std::vector<std::vector<std::string>> Records(const std::string& text, const char* lineEnd) {
  std::vector<std::vector<std::string>> records;
  const std::string end = lineEnd;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t stop = text.find(end, at);
    EXPECT_NE(std::string::npos, stop) << "a line without its line end at " << at;
    if (stop == std::string::npos) break;
    std::string line = text.substr(at, stop - at);
    std::vector<std::string>& fields = records.emplace_back();
    std::size_t from = 0;
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
      fields.push_back(line.substr(from, comma - from));
    }
    fields.push_back(line.substr(from));
    at = stop + end.size();
  }
  return records;
}

std::string Cp932(const std::string& utf8) { return cad::dxf::fromUtf8(utf8, cad::dxf::kCp932); }

TEST(SimaFile, RecordsInWalkingOrderInCp932WithCrLf) {
  CoordinateList list;
  list.add("NO.1", 20000, {21000.4, -2000.6, 90});
  list.add("NO.0", 0, {1000, 2000, 90});
  list.add("ＢＰ点", 0, {1000, 2000, 90});
  const auto file = SimaFile(list, "本線");
  ASSERT_TRUE(std::holds_alternative<std::string>(file));
  EXPECT_EQ(Cp932("G00,01,本線,\r\n"
                  "Z00,座標データ,\r\n"
                  "A00,\r\n"
                  "A01,1,NO.0,2.000,1.000,,\r\n"
                  "A01,2,ＢＰ点,2.000,1.000,,\r\n"
                  "A01,3,NO.1,-2.001,21.000,,\r\n"
                  "A99,\r\n"),
            std::get<std::string>(file));
}

// Characters CP932 lacks, and commas and line breaks that would split a record, are
// refused; every such text is named, the title among them.
TEST(SimaFile, TextsItCannotHoldAreNamedAndNothingIsMade) {
  const struct {
    const char* text;
    bool fits;
  } kCases[] = {{"NO.3+12.345", true}, {"測点①㎡髙", true}, {"", true},   {"NO,3", false},
                {"NO.3\r", false},     {"𠮷野家", false},   {"Ä1", false}, {"\xFF", false}};
  for (const auto& c : kCases) EXPECT_EQ(c.fits, FitsSimaField(c.text)) << c.text;

  CoordinateList list;
  list.add("𠮷.0", 0, {0, 0, 90});
  list.add("NO.1", 1, {0, 0, 90});
  list.add("A,B", 2, {0, 0, 90});
  const auto file = SimaFile(list, "線形😀");
  ASSERT_TRUE(std::holds_alternative<SimaRefusal>(file));
  EXPECT_EQ((std::vector<std::string>{"線形😀", "𠮷.0", "A,B"}), std::get<SimaRefusal>(file).texts);
  const std::string message = SimaRefusalMessage(std::get<SimaRefusal>(file));
  EXPECT_NE(std::string::npos, message.find("\n「𠮷.0」")) << message;
  EXPECT_NE(std::string::npos, message.find("\n「A,B」")) << message;
}

struct ExampleFiles {
  cad::testing::ScriptedRun run;
  std::string csv, sima;
};

// The station-type example; `name`: an alignment name record at its start first.
// `answers`: the script's lines after 実行.
ExampleFiles RunStationType(const std::string& edit = "", const std::string& name = "",
                            const std::string& answers = "") {
  cad::Drawing d = cad::readDrawingFile(kExamples / "alignment.json");
  if (!name.empty()) {
    cad::host_test::FakeUser user;
    cad::DrawingHost host(d, user);
    cad::writeAlignmentName(host, {0, 0}, {name, "", ""});
  }
  std::string script = ReadFile(kExamples / "station_type.session");
  script.insert(script.rfind("click 実行"), edit);
  script += answers;
  cad::ProgramExtras extras;
  extras.setValue(kCoordinateListOption, "list.csv");
  extras.setValue(kSimaOption, "points.sim");
  ExampleFiles files;
  files.run = cad::testing::RunScripted(kProgram, SokutenMain, &d, script, &extras);
  const auto& outputs = extras.outputs();
  if (outputs.count(kCoordinateListOption) != 0) files.csv = outputs.at(kCoordinateListOption);
  if (outputs.count(kSimaOption) != 0) files.sima = outputs.at(kSimaOption);
  return files;
}

// The example's file read back: the header records, then one A01 per row of the CSV
// list in its order, with its label, X and Y, numbered from 1, and no height.
TEST(SimaFile, TheExampleFileReadsBackRecordByRecordAsTheCsvList) {
  const ExampleFiles files = RunStationType();
  ASSERT_EQ(cad::kExitOk, files.run.outcome.status) << files.run.outcome.error;
  const auto sima = Records(cad::dxf::toUtf8(files.sima, cad::dxf::kCp932), "\r\n");
  const auto csv = Records(files.csv.substr(3), "\r\n");  // without the byte-order mark
  ASSERT_EQ(1u + 34u + 8u, csv.size());
  ASSERT_EQ(3u + (csv.size() - 1) + 1u, sima.size());
  EXPECT_EQ((std::vector<std::string>{"G00", "01", kSimaDefaultTitle, ""}), sima[0]);
  EXPECT_EQ((std::vector<std::string>{"Z00", "座標データ", ""}), sima[1]);
  EXPECT_EQ((std::vector<std::string>{"A00", ""}), sima[2]);
  EXPECT_EQ((std::vector<std::string>{"A99", ""}), sima.back());
  EXPECT_EQ((std::vector<std::string>{"測点", "追加距離(m)", "X(m)", "Y(m)", "方向角(度)",
                                      "方向角(度分秒)"}),
            csv[0]);
  for (std::size_t i = 1; i < csv.size(); ++i) {
    SCOPED_TRACE(csv[i][0]);
    const std::vector<std::string>& point = sima[2 + i];
    ASSERT_EQ(7u, point.size());
    EXPECT_EQ("A01", point[0]);
    EXPECT_EQ(std::to_string(i), point[1]);
    EXPECT_EQ(csv[i][0], point[2]);  // the label as drawn
    EXPECT_EQ(csv[i][2], point[3]);  // X, northing
    EXPECT_EQ(csv[i][3], point[4]);  // Y, easting
    EXPECT_EQ("", point[5]);         // no height
    EXPECT_EQ("", point[6]);
  }
  EXPECT_EQ("EP.", sima[sima.size() - 2][2]);
  EXPECT_EQ("172.263", sima[sima.size() - 2][3]);
  EXPECT_EQ("249.478", sima[sima.size() - 2][4]);
}

// A prefix the file cannot hold is told at 実行 and the dialog stays: corrected, the
// run goes on and writes both files; without the SIMA option any prefix is drawn.
TEST(SimaFile, APrefixItCannotHoldIsToldBeforeDrawingAndCanBePutRight) {
  const ExampleFiles refused = RunStationType("type Text6 \"𠮷\"\nclick 実行\nok\ntype Text6 \"No.\"\n");
  ASSERT_EQ(cad::kExitOk, refused.run.outcome.status) << refused.run.outcome.error;
  EXPECT_NE(std::string::npos, refused.run.transcript.find("測点文字の記入文字「𠮷」には"))
      << refused.run.transcript;
  EXPECT_NE(std::string::npos, refused.csv.find("\r\nNo.1,20.000,")) << refused.csv;
  EXPECT_NE(std::string::npos, cad::dxf::toUtf8(refused.sima, cad::dxf::kCp932).find("A01,1,No.0,"));
}

// The title is the alignment's name where the drawing names it; a name the file cannot
// hold is named after drawing and the run ends with nothing handed over.
TEST(SimaFile, TheTitleIsTheAlignmentsNameAndOneItCannotHoldWritesNothing) {
  const ExampleFiles named = RunStationType("", "本線");
  ASSERT_EQ(cad::kExitOk, named.run.outcome.status) << named.run.outcome.error;
  EXPECT_EQ(0u, cad::dxf::toUtf8(named.sima, cad::dxf::kCp932).find("G00,01,本線,\r\nZ00,"));

  const ExampleFiles refused = RunStationType("", "𠮷線", "ok\n");
  EXPECT_EQ(cad::kExitProgramEnded, refused.run.outcome.status);
  EXPECT_NE(std::string::npos, refused.run.transcript.find("書けない文字")) << refused.run.transcript;
  EXPECT_NE(std::string::npos, refused.run.transcript.find("\\n「𠮷線」")) << refused.run.transcript;
  EXPECT_EQ("", refused.csv);
  EXPECT_EQ("", refused.sima);
}

}  // namespace
}  // namespace sokuten
