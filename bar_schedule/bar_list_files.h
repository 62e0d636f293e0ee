// The bar list files morvik writes beside the drawing when asked: CSV and XLSX for
// spreadsheets, BVBS for bending machines, with the options that ask for them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bar_schedule/morvik_run.h"
#include "common/app/session.h"

namespace morvik {

inline constexpr const char* kCsvOption = "--csv";
inline constexpr const char* kXlsxOption = "--xlsx";
inline constexpr const char* kBvbsOption = "--bvbs";
inline constexpr const char* kBvbsProjectOption = "--bvbs-project";
inline constexpr const char* kBvbsDrawingOption = "--bvbs-drawing";
inline constexpr const char* kBvbsIndexOption = "--bvbs-index";
inline constexpr const char* kBvbsGradeOption = "--bvbs-grade";
inline constexpr const char* kBvbsMandrelOption = "--bvbs-mandrel";
inline constexpr const char* kDefaultGrade = "SD345";

// The options above with their help texts, for the program's command line.
std::vector<cad::ProgramOption> BarListOptions();

// The message for the first option value that cannot be used (a mandrel that is no
// whole number of millimetres, a BVBS text with "@" or non-ASCII characters).
std::optional<std::string> BarListOptionProblem(const cad::ProgramExtras& extras);

// The contents of the files asked for, the bars left out of the BVBS file with the
// reason ("S1：円があり、直線と曲げで表せません"), and the bars written with bends tighter
// than the grade allows.
struct BarListFiles {
  std::optional<std::string> csv;
  std::optional<std::string> xlsx;
  std::optional<std::string> bvbs;
  std::vector<std::string> leftOut;
  std::vector<std::string> tightBends;
};

// Builds the asked files from the run's records in their sorted order; the records
// must be schedulable. Reads each bar group's shape for BVBS. Throws XlsxError.
BarListFiles BuildBarListFiles(MorvikRun& run, const cad::ProgramExtras& extras);

// The message naming the bars left out of the BVBS file.
std::string LeftOutBarsMessage(const std::vector<std::string>& leftOut);

// The warning naming the bars whose bends are tighter than the grade allows.
std::string TightBendsMessage(const std::vector<std::string>& tightBends);

// Hands the files over to the runner, which writes them with the drawing.
void HandOverBarListFiles(BarListFiles files, cad::ProgramExtras& extras);

}  // namespace morvik
