// The developed length of the entities of a bar shape, entity by entity, and the
// rounding of the measured total up to a multiple of 10.
#pragma once

#include <cstdint>

#include "common/host/document.h"

namespace pellick {

// Length of a straight line between its end points.
double LineLength(double x1, double y1, double x2, double y2);

// Circumference of a circle: r × 2 × pi.
double CircleLength(double r);

// Length of an arc running counterclockwise from `start` to `end` (degrees); a start
// at or beyond the end passes through 0°, so equal angles give the full circle.
double ArcLength(double r, double start, double end);

// The length of the entity at `position` of kind `kind`: lines, circles and arcs
// are measured; kinds that are no part of a bar shape measure 0 and are taken out
// of the selection; anything else measures 0 and stays selected.
double ElementLength(cad::Document& doc, std::int16_t kind, cad::Position position);

// The total rounded up to the next multiple of 10 (a multiple stays as it is).
std::int64_t RoundUpToTen(std::int64_t total);

}  // namespace pellick
