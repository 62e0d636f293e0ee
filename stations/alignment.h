// The picked road alignment: one record per element (straight line, circular arc or
// clothoid) in walking order, with what the station walk, the special points and an
// exchange file need to know of each.
#pragma once

#include <cstdint>
#include <vector>

#include "common/geometry/figures.h"

namespace sokuten {

// The element kinds, by the host's kind codes of the entities they come from.
enum class ElementKind : std::int32_t {
  kNone = 0,       // nothing readable; never enters a picked alignment
  kLine = 1,       // a straight line
  kArc = 4,        // a circular arc
  kClothoid = 64,  // a clothoid group: a polyline from the clothoid's origin with A, R, L
};

// One element as read from the drawing. Lengths and coordinates are drawing units
// (millimetres), angles degrees counterclockwise from +x. Fields a kind does not use
// stay 0 / false.
struct AlignmentElement {
  ElementKind kind = ElementKind::kNone;
  // First and second end point in the entity's own order: a line's start and end; an
  // arc's points at its start and end angle; a clothoid's first vertex (its origin,
  // where the radius is infinite) and last vertex.
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  // Arc: centre, and the angles it runs counterclockwise between.
  double centreX = 0, centreY = 0;
  double startAngle = 0, endAngle = 0;
  // Line: direction from the first to the second end point. Clothoid: the tangent
  // direction at its origin.
  double direction = 0;
  // Arc: radius. Clothoid: the radius at its far end (its "R"; kept, not used).
  double radius = 0;
  // Length along the element.
  double length = 0;
  // Walked from the second end point to the first (an arc: clockwise; a clothoid:
  // towards its origin).
  bool reversed = false;
  // Clothoid: the parameter A, negative when the stored clothoid bends clockwise.
  double parameterA = 0;
  // Clothoid: followed from its origin, it bends counterclockwise.
  bool turnsLeft = false;
  // Host position of the picked entity.
  std::int32_t position = 0;
};

// The alignment in walking order. Records are numbered from 1 in pick order; slot 0
// is an empty record (kind kNone), the element "before the first".
class Alignment {
 public:
  Alignment() : records_(1) {}

  // Number of elements (slot 0 not counted).
  int count() const { return static_cast<int>(records_.size()) - 1; }
  bool empty() const { return count() == 0; }
  // Record i, 0 <= i <= count().
  AlignmentElement& operator[](int i) { return records_.at(static_cast<std::size_t>(i)); }
  const AlignmentElement& operator[](int i) const {
    return records_.at(static_cast<std::size_t>(i));
  }
  // Appends a record as element count() + 1.
  void append(const AlignmentElement& element) { records_.push_back(element); }
  // Drops the last element.
  void dropLast() {
    if (!empty()) records_.pop_back();
  }
  // Sum of the element lengths.
  double totalLength() const;

 private:
  std::vector<AlignmentElement> records_;
};

// The end point where the walk enters / leaves the element (its first / second end
// point, swapped when it is walked reversed).
cad::Point EntryPoint(const AlignmentElement& element);
cad::Point ExitPoint(const AlignmentElement& element);

// Chainage of each element's start, from `start` (the chainage of the alignment's
// start point) on: entry i (1 <= i <= count()) is where element i begins, entry
// count() + 1 where the alignment ends; entry 0 is unused (equals `start`).
std::vector<double> ElementStartChainages(const Alignment& alignment, double start);

}  // namespace sokuten
