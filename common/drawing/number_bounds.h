// The numbers a drawing may hold, so that no program meets one it cannot work with:
// every number finite, and every coordinate, size and angle within ±kLargestCoordinate.
#pragma once

#include <optional>
#include <string>

#include "common/drawing/drawing.h"

namespace cad {

// The bound of every coordinate, size and angle of a drawing: a million kilometres in
// millimetres, far beyond any structure, yet far from where doubles lose whole units.
constexpr double kLargestCoordinate = 1e12;

// Whether v may stand in a drawing as a coordinate, size or angle (false for NaN).
constexpr bool withinDrawingBounds(double v) {
  return v >= -kLargestCoordinate && v <= kLargestCoordinate;
}

// Whether both coordinates of p may stand in a drawing.
constexpr bool withinDrawingBounds(Point p) {
  return withinDrawingBounds(p.x) && withinDrawingBounds(p.y);
}

// A number out of bounds and the field it stands in, named as the drawing file spells
// it ("p1.x", "radius", "points[3].y", "size.height").
struct BadNumber {
  std::string field;
  double value = 0;
  // "p1.x is 1e+300, beyond ±1e12" or "radius is not a finite number (nan)".
  std::string text() const;
};

// The first number of the shape that is not within bounds; nothing when every one is.
// A group's own numbers only: its attributes need only be finite.
std::optional<BadNumber> numberOutOfBounds(const Shape& shape);

// The same for the modal state ("fixedTextSize.width", "dimensionParameters[2]").
std::optional<BadNumber> numberOutOfBounds(const ModalState& modal);

}  // namespace cad
