// What one OK of the dialog "クロソイド" draws: the values of its boxes and choices.
#pragma once

#include <cstdint>

#include "common/records/clothoid_group.h"

namespace quellin {

enum class Bend { Right, Left };  // "右曲り" (clockwise), "左曲り" (counterclockwise)
enum class LineMethod { Spline, ChainedLines };  // "スプライン", "連続直線"

// A width line and its offsets from the centre line at the start and the end, metres.
struct WidthLineInput {
  bool drawn = false;
  double atStart = 0;
  double atEnd = 0;
};

// Lengths and radii in metres, as typed.
struct ClothoidInputs {
  bool eggMode = false;
  double parameter = 0;    // A as typed
  Bend bend = Bend::Right;
  double endRadius = 0;    // R: the "KE" box
  double startRadius = 0;  // R1: the "KA" box, read in egg mode only
  double base = 0;         // "座標計算基準(m)"
  double step = 1;         // "座標計算間隔(m)"
  WidthLineInput outer;
  WidthLineInput inner;
  bool joiningLines = false;    // "CLと幅員線の間に線を引く"
  bool tangentArcs = true;      // "接円弧を作図する"
  bool arcCentreLines = true;   // "接円弧の中心と端点を結ぶ"
  LineMethod method = LineMethod::Spline;
  bool marks = false;           // "座標計算点に記号を記入"
  std::int16_t markCode = 8;
  bool grouped = true;          // "グループ化する"

  // A with the sign of the bend, as the clothoid group stores it: negative for "右曲り".
  double signedParameter() const {
    return cad::signedClothoidParameter(parameter, bend == Bend::Left);
  }
};

}  // namespace quellin
