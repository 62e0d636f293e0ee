// The settings of one run as read from the dialog when 実行 is pressed, in drawing
// units (every metre entry times 1000), and the values derived from them.
#pragma once

#include <cstdint>
#include <string>

namespace sokuten {

// What a mark row (texts, circles, tick bars) marks.
enum class RowMode {
  kNone = 0,          // 記入しない
  kEveryStation = 1,  // 全測点: every full station
  kGiven = 2,         // 任意指定: every given number of metres
};

struct MarkRow {
  RowMode mode = RowMode::kNone;
  double spacing = 0;  // 0 for kNone, the interval for kEveryStation, the given spacing
};

// How special points are labelled.
enum class SpecialPointStyle {
  kStation = 0,  // 測点タイプ: a circle and the bare label
  kFlag = 1,     // 線形旗揚げタイプ: a leader square to the alignment with the station
};

struct RunSettings {
  std::string prefix = "NO.";
  double startNumber = 0;  // N
  double plus = 0;         // P, drawing units
  double interval = 0;     // I, drawing units
  std::int32_t firstIpNumber = 1;
  MarkRow text, circle, tickBar;
  bool specialPoints = false;
  SpecialPointStyle style = SpecialPointStyle::kFlag;
  // Texts that would read upside down are drawn half-turned (the program's option
  // --upright-labels, not the dialog's).
  bool uprightLabels = false;

  // S = N × I + P: the chainage of the alignment's start point.
  double startChainage() const { return startNumber * interval + plus; }
  // The smallest non-zero spacing of the three rows; 0 when every row is off.
  double stationStep() const;
};

// Paper sizes of the marks in drawing units for a scale factor f (drawing units per
// paper millimetre).
struct MarkSizes {
  explicit MarkSizes(double f)
      : text(2.5 * f), circleRadius(f), textOffset(2 * f), tickHalf(1.5 * f), leader(100 * f) {}
  double text;
  double circleRadius;
  double textOffset;
  double tickHalf;
  double leader;
};

}  // namespace sokuten
