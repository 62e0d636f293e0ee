// The bar list files for spreadsheets: rows and totals as the schedule computes them,
// the CSV byte for byte, and the XLSX as an independent reader (openpyxl) sees it.
#include "bar_schedule/bar_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bar_schedule/bar_list_csv.h"
#include "bar_schedule/bar_list_xlsx.h"

namespace morvik {
namespace {

ScheduleRecord Record(std::string symbol, std::int16_t number1, std::int16_t count,
                      std::string diameter, std::int16_t length, bool average = false,
                      std::int16_t welds = 0) {
  ScheduleRecord r;
  r.symbol = std::move(symbol);
  r.number1 = number1;
  r.count = count;
  r.diameter = std::move(diameter);
  r.length = length;
  r.average = average;
  r.welds = welds;
  return r;
}

// S1: 2500 × D13 × 12 gives 2.49 and 30 kg; S2: 1800 × D13 × 8, 1.79 and 14 kg;
// B1: 8000 × D25 × 5 with one joint each, 31.84 and 159 kg.
const std::vector<ScheduleRecord> kRecords = {Record("S", 1, 12, "D13", 2500),
                                              Record("S", 2, 8, "D13", 1800, true),
                                              Record("B", 1, 5, "D25", 8000, false, 1)};

TEST(BarList, RowsAndTotalsAreTheSchedules) {
  const BarList list = BuildBarList(kRecords, true);
  ASSERT_EQ(3u, list.rows.size());
  EXPECT_EQ("S1", list.rows[0].mark);
  EXPECT_EQ(0.995, list.rows[1].unitMass);  // repeated diameter: the same unit mass
  EXPECT_EQ(1.79, list.rows[1].massOfOneBar);
  EXPECT_EQ(14, list.rows[1].rowMass);
  EXPECT_EQ(5, list.rows[2].joints);
  ASSERT_EQ(2u, list.diameterTotals.size());
  EXPECT_EQ("D25", list.diameterTotals[0].designation);  // thickest first
  EXPECT_EQ(159, list.diameterTotals[0].mass);
  EXPECT_EQ(5, list.diameterTotals[0].joints);
  EXPECT_EQ("D13", list.diameterTotals[1].designation);
  EXPECT_EQ(44, list.diameterTotals[1].mass);
  EXPECT_EQ(203, list.grandMass);
  EXPECT_EQ(5, list.grandJoints);
}

TEST(BarListCsv, Utf8WithByteOrderMarkOneLinePerBarThenTheTotalsAfterAnEmptyLine) {
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "種別,径,長さ(mm),本数,単位質量(kg/m),一本当り質量(kg),質量(kg),圧接箇所数,摘要\r\n"
      "S1,D13,2500,12,0.995,2.49,30,,\r\n"
      "S2,D13,1800,8,0.995,1.79,14,,平均長\r\n"
      "B1,D25,8000,5,3.98,31.84,159,5,\r\n"
      "\r\n"
      "合計,D25,,,,,159,5,\r\n"
      "合計,D13,,,,,44,,\r\n"
      "総質量,,,,,,203,5,\r\n",
      BarListCsv(BuildBarList(kRecords, true)));
}

TEST(BarListCsv, TheOlderWordingAndQuotedMarks) {
  std::vector<ScheduleRecord> records = {Record("S,\"x\"", 1, 1, "D10", 100)};
  const std::string csv = BarListCsv(BuildBarList(records, false));
  EXPECT_NE(std::string::npos, csv.find("単位重量(kg/m),一本当り重量(kg),重量(kg)"));
  EXPECT_NE(std::string::npos, csv.find("\"S,\"\"x\"\"1\",D10,100,1,0.560,0.06,1,,\r\n"));
  EXPECT_NE(std::string::npos, csv.find("総重量,,,,,,1,,\r\n"));
}

// Runs Debian's python3 with openpyxl on the workbook and returns what it printed:
// the sheet's title and the range of its autofilter, then per row each cell as value
// or value:number format.
std::string ReadWithOpenpyxl(const std::string& bytes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("bar_list_test_" + std::to_string(::getpid()) + ".xlsx");
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string command =
      "/usr/bin/python3 -c '"
      "import sys, openpyxl\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "print(ws.title, ws.auto_filter.ref)\n"
      "for row in ws.iter_rows():\n"
      "    print(\"|\".join(\"\" if c.value is None else "
      "(repr(c.value) + \":\" + c.number_format if isinstance(c.value, (int, float)) "
      "else c.value) for c in row))\n"
      "' " + file.string() + " 2>&1";
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
    output += buffer.data();
  }
  pipe.reset();
  std::filesystem::remove(file);
  return output;
}

// The list to sort and filter is the headings and the bars (the filter's range, a
// block of its own); the totals stand below it after an empty row.
TEST(BarListXlsx, OpenpyxlReadsNumbersAsNumbersWithTheSchedulesDecimals) {
  EXPECT_EQ(
      "鉄筋質量表 A1:I4\n"
      "種別|径|長さ(mm)|本数|単位質量(kg/m)|一本当り質量(kg)|質量(kg)|圧接箇所数|摘要\n"
      "S1|D13|2500:0|12:0|0.995:0.000|2.49:0.00|30:0||\n"
      "S2|D13|1800:0|8:0|0.995:0.000|1.79:0.00|14:0||平均長\n"
      "B1|D25|8000:0|5:0|3.98:0.00|31.84:0.00|159:0|5:0|\n"
      "||||||||\n"
      "合計|D25|||||159:0|5:0|\n"
      "合計|D13|||||44:0||\n"
      "総質量||||||203:0|5:0|\n",
      ReadWithOpenpyxl(BarListXlsx(BuildBarList(kRecords, true))));
}

}  // namespace
}  // namespace morvik
