/*
 * Turns the run's records into the CSV, XLSX and BVBS file contents the command-line options ask
 * for, and hands them to the runner. BarListOptionProblem checks the option values up front.
 * BuildBarListFiles builds one BarList and feeds it to each writer asked for. The BVBS writer
 * reads each bar group's drawn shape and collects the bars it leaves out or finds bent tighter
 * than the grade allows. HandOverBarListFiles passes the contents on through setOutput.
 */
#include "bar_schedule/bar_list_files.h"

#include <charconv>

#include "bar_schedule/bar_list.h"
#include "bar_schedule/bar_list_csv.h"
#include "bar_schedule/bar_list_xlsx.h"
#include "bar_schedule/bar_shape_reading.h"
#include "bar_schedule/bvbs_bar.h"
#include "bar_schedule/bvbs_record.h"
#include "bar_schedule/schedule_check.h"
#include "common/host/interaction.h"

namespace morvik {

namespace {

// A whole number from 1 to 9999, or nullopt.
std::optional<int> Millimetres(const std::string& text) {
  int value = 0;
  // from_chars must consume the whole text, so "12mm", "+12" and "12.5" are refused, as are 0,
  // values above 9999 and values beyond int.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 9999) {
    return std::nullopt;
  }
  return value;
}

std::string ValueOr(const cad::ProgramExtras& extras, const char* option, std::string fallback) {
  return extras.value(option).value_or(std::move(fallback));
}

// The bar diameter in mm of a designation "D13".
int DiameterOf(const std::string& designation) {
  int value = 0;
  // Skips the leading letter, so "D13" gives 13.
  std::from_chars(designation.data() + 1, designation.data() + designation.size(), value);
  return value;
}

std::string BvbsFile(MorvikRun& run, const BarList& list, const cad::ProgramExtras& extras,
                     BarListFiles& files) {
  const double scale = cad::drawingScale(run.host.doc);
  const std::optional<std::string> mandrel = extras.value(kBvbsMandrelOption);
  const std::string grade = ValueOr(extras, kBvbsGradeOption, kDefaultGrade);
  std::string file;
  for (const BarListRow& row : list.rows) {
    const ScheduleRecord& record = *row.record;
    // Marks that BVBS cannot hold are left out, with the problem named, before any shape is read.
    if (const auto problem = BvbsFieldProblem(row.mark)) {
      files.leftOut.push_back(row.mark + "：記号に" + *problem + "があり、BVBS に書けません");
      continue;
    }
    // One record is n bars of one shape and one length; an average length is none of
    // the bars, and the drawing holds one shape only.
    if (record.average) {
      files.leftOut.push_back(row.mark + "：平均長の鉄筋で、一本ごとの長さが図面にありません");
      continue;
    }
    const BarShape shape = ReadBarShape(run.host.doc, record.group, scale);
    if (!shape.fault.empty()) {
      files.leftOut.push_back(row.mark + "：" + shape.fault);
      continue;
    }
    const int diameter = DiameterOf(record.diameter);
    const BvbsBar bar =
        BvbsBarOf(shape, diameter, mandrel ? *Millimetres(*mandrel) : DefaultMandrel(diameter));
    if (!bar.fault.empty()) {
      files.leftOut.push_back(row.mark + "：" + bar.fault);
      continue;
    }
    // A tight bend is still written; the warning only collects the bar for TightBendsMessage.
    if (auto warning = TightBendWarning(row.mark, bar, grade, diameter)) {
      files.tightBends.push_back(std::move(*warning));
    }
    // Project, drawing and index default to empty texts; the weight field takes the schedule's
    // two-decimal mass of one bar.
    const BvbsHeader header{ValueOr(extras, kBvbsProjectOption, ""),
                            ValueOr(extras, kBvbsDrawingOption, ""),
                            ValueOr(extras, kBvbsIndexOption, ""),
                            row.mark,
                            bar.cutLength,
                            record.count,
                            row.massOfOneBar,
                            diameter,
                            grade,
                            bar.mandrel};
    // Each record ends with CR LF; bars that are left out add nothing to the file.
    file += BvbsRecord(header, bar.legs) + "\r\n";
  }
  return file;
}

}  // namespace

std::vector<cad::ProgramOption> BarListOptions() {
  return {
      {kCsvOption,
       "write the bar list as CSV (UTF-8 with BOM, CRLF) to FILE: the bars, an empty line, the "
       "totals",
       true},
      {kXlsxOption,
       "write the bar list as an XLSX workbook to FILE: the bars under an autofilter, the totals "
       "below them after an empty row",
       true},
      {kBvbsOption,
       "write one BVBS (BF2D) record per bar type to FILE (.abs), each describing one bar: legs "
       "as outside dimensions, s the mandrel its bends are drawn with, l the cut length (legs "
       "less the bend deductions); bars without legs and bends and 平均長 bars are left out",
       true},
      {kBvbsProjectOption, "BVBS project (j), default empty", false},
      {kBvbsDrawingOption, "BVBS drawing number (r), default empty", false},
      {kBvbsIndexOption, "BVBS drawing index (i), default empty", false},
      {kBvbsGradeOption, "BVBS steel grade (g), default SD345", false},
      {kBvbsMandrelOption,
       "BVBS mandrel diameter in mm (s) of bars whose bends are drawn as corners, default 4 x d "
       "up to D16, 5 x d above (a bar drawn with bend arcs takes the mandrel it is drawn with)",
       false},
  };
}

std::optional<std::string> BarListOptionProblem(const cad::ProgramExtras& extras) {
  // The mandrel is checked first and only the first problem found is returned, so a bad mandrel
  // hides any BVBS text problem.
  if (const auto mandrel = extras.value(kBvbsMandrelOption); mandrel && !Millimetres(*mandrel)) {
    return std::string(kBvbsMandrelOption) + " の値「" + *mandrel +
           "」は曲げ内法直径（1 から 9999 までの整数、mm）として読めません。終了します。";
  }
  for (const char* option :
       {kBvbsProjectOption, kBvbsDrawingOption, kBvbsIndexOption, kBvbsGradeOption}) {
    const auto text = extras.value(option);
    if (!text) continue;
    if (const auto problem = BvbsFieldProblem(*text)) {
      return std::string(option) + " の値「" + *text + "」に" + *problem +
             "があり、BVBS に書けません。終了します。";
    }
  }
  return std::nullopt;
}

BarListFiles BuildBarListFiles(MorvikRun& run, const cad::ProgramExtras& extras) {
  BarListFiles files;
  // With none of the three file options given, no list is built and every content stays empty.
  if (!extras.given(kCsvOption) && !extras.given(kXlsxOption) && !extras.given(kBvbsOption)) {
    return files;
  }
  const BarList list = BuildBarList(run.records, run.useSiWording);
  if (extras.given(kCsvOption)) files.csv = BarListCsv(list);
  if (extras.given(kXlsxOption)) files.xlsx = BarListXlsx(list);
  // BVBS goes last and fills files.leftOut and files.tightBends as it runs, so those lists are
  // complete only after this returns.
  if (extras.given(kBvbsOption)) files.bvbs = BvbsFile(run, list, extras, files);
  return files;
}

std::string TightBendsMessage(const std::vector<std::string>& tightBends) {
  return BarLinesMessage(
      "次の鉄筋は曲げ内法半径が JIS G 3112 の最小値より小さく描かれています。"
      "BVBS ファイルには描かれたとおりに書きます。",
      tightBends);
}

std::string LeftOutBarsMessage(const std::vector<std::string>& leftOut) {
  return BarLinesMessage(
      "次の鉄筋は形を直線と曲げで表せないため、BVBS ファイルに書きません。", leftOut);
}

// Contents that were not asked for stay empty and are not handed over.
void HandOverBarListFiles(BarListFiles files, cad::ProgramExtras& extras) {
  if (files.csv) extras.setOutput(kCsvOption, std::move(*files.csv));
  if (files.xlsx) extras.setOutput(kXlsxOption, std::move(*files.xlsx));
  if (files.bvbs) extras.setOutput(kBvbsOption, std::move(*files.bvbs));
}

}  // namespace morvik
