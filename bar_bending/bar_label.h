// The bar label: a circle with the bar mark in it and the description line to its
// right, all in yellow. Placed for a new bar, its texts rewritten for a corrected one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bar_bending/bar_record.h"
#include "common/drawing/entity.h"

namespace pellick {

struct PellickRun;

// The bar number: number1, with "-" and number2 when number2 is not 0 ("12", "12-4").
std::string MarkText(const BarRecord& record);

// Count, diameter and length: "425 - D13 X 10000".
std::string DescriptionText(const BarRecord& record);

// One text of the label: content, size (paper mm, width = height), point, origin code.
struct LabelText {
  std::string text;
  double size = 0;
  cad::Point at;
  std::int16_t origin = 0;
};

// Where the texts of a label about the circle centre go, at scale factor s.
struct LabelLayout {
  LabelText symbol;
  std::optional<LabelText> symbol2;  // when the record has a second symbol
  LabelText mark;
  LabelText description;
  std::optional<LabelText> average;  // when the length is an average
};
LabelLayout LayOutLabel(const BarRecord& record, cad::Point centre, double s);

// The label circle's radius at scale factor s.
inline double LabelRadius(double s) { return 4 * s; }

// Asks for the label's lower-left point and waits for the user to indicate it.
cad::Point PickPlacement(PellickRun& run);

// Draws the label of run.record where the user indicates, turns it upright and back
// as the user asks, and leaves its entities selected.
void PlaceLabel(PellickRun& run);

// Replaces the yellow texts of the bar group `group` by the texts of run.record,
// around the label circle and turned as the old texts were.
void RewriteLabel(PellickRun& run, cad::Position group);

}  // namespace pellick
