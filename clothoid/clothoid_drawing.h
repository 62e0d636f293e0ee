// Drawing one sampled clothoid piece into the host: marks, centre line, width lines,
// joining lines, groups with their attributes and the tangent arcs.
#pragma once

#include "clothoid/clothoid_inputs.h"
#include "clothoid/clothoid_piece.h"
#include "common/host/document.h"

namespace quellin {

// Draws with the host's current pen, in this order: a mark on every point; the
// centre line (one spline, or chained lines) grouped with its attributes; the outer
// and then the inner width line, each with its marks, joining lines and group; the
// tangent arc at the end and, in egg mode, at the start, each with its centre line
// and width arcs. The selection is cleared after each line and its group.
void DrawClothoid(cad::Document& doc, const ClothoidInputs& in, const ClothoidPiece& piece);

// Whether every point, radius and angle DrawClothoid would pass lies within the
// drawing's bounds (a width line or tangent arc of a huge width may not).
bool FitsDrawing(const ClothoidInputs& in, const ClothoidPiece& piece);

}  // namespace quellin
