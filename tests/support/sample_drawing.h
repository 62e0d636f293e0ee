// A drawing for the file tests: every entity kind, nested groups with every attribute
// type, layers, modal state, host version and scale all away from their defaults.
#pragma once

#include "common/drawing/drawing.h"

namespace cad::test {

// Handles: line 1, circle 2, arc 3, polyline 4, fixed text 5, scalable text 6, linear
// dimension 7, arc dimension 8, arrow 9 (green, kind 3), mark 10; group 20 holding
// line 21 and group 22, which holds mark 23.
Drawing sampleDrawing();

}  // namespace cad::test
