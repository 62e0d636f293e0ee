// Reading a bar group's drawn shape from the host: the lines and arcs among its
// members, without the label circle and the dimensions, marks and texts beside them.
#pragma once

#include "bar_schedule/bar_shape.h"
#include "common/host/document.h"

namespace morvik {

// Walks the group's own members (groups inside it, the radius marks, are passed
// over). Lines and arcs are the shape; a yellow circle whose radius has the integer
// part of 4 × s is the label; any other circle, and any polyline, is a shape that
// has no legs and bends.
// `scale`: s = a / b of the drawing's scale pair.
BarShape ReadBarShape(cad::Document& doc, cad::Position group, double scale);

}  // namespace morvik
