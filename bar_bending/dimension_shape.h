// Dimensioning a new bar's shape: a confirmed linear dimension per straight segment,
// arc dimensions per arc and circle, and "R=" marks at standard bending radii.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/drawing/entity.h"

namespace pellick {

struct PellickRun;

// The standard bending radius for a diameter such as "D13" (read from its last two
// characters): 140, 170, 200, 240, 270, 310, 340 for 13 to 32; none otherwise.
std::optional<std::int16_t> StandardBendRadius(const std::string& diameter);

// One proposal for a line's dimension: between `from` and `to`, its line through
// `through`, along `angle`.
struct LineDimension {
  cad::Point from, to, through;
  double angle = 0;
};

// The proposals for one line, side after side: the first lies to the left of the
// line's direction at `offset`; each refusal exchanges the ends and turns the offset
// by 180°, while the dimension keeps the direction of the line as first read.
class LineDimensionProposals {
 public:
  LineDimensionProposals(cad::Point p1, cad::Point p2, double offset);
  LineDimension current() const;
  void refuse();

 private:
  cad::Point p1_, p2_;
  double offset_;
  double direction_;
  double theta_;
};

// The radius mark of an arc: two radii to its ends and the text "R=…" on the far
// side of the centre. `h` 1/2: the end on the horizontal axis lies right/left of the
// centre; `v` 1/2: the end on the vertical axis lies above/below it.
struct RadiusMark {
  std::int16_t h = 0, v = 0;
  cad::Point start, end;  // the arc's end points
  cad::Point text;
  std::int16_t origin = 0;
  std::string caption;  // "R=140"
};

// The mark for a quarter-turn arc whose rounded radius is the standard radius and
// whose rounded end angles lie on the axes; none otherwise. `s` is the scale factor.
std::optional<RadiusMark> RadiusMarkFor(cad::Point centre, double r, double startAngle,
                                        double endAngle, std::optional<std::int16_t> standard,
                                        double s);

// Dimensions every entity of the current selection (lines after the user's
// confirmation), selects the line dimensions, radius marks and arc dimension
// objects, and drops dimensions, texts and other non-shape kinds from it.
void DimensionShape(PellickRun& run);

}  // namespace pellick
