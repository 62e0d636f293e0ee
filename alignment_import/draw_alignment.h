// Drawing an alignment into the drawing: lines, arcs, and each clothoid as the
// clothoid group the station tool reads (a spline polyline from the clothoid's origin
// packed into a group with the attributes "A", "R" and "L" in metres).
#pragma once

#include <optional>
#include <string>

#include "common/alignment/alignment_model.h"
#include "common/host/document.h"

namespace alignment_import {

// Drawing units in one metre: x = easting × 1000, y = northing × 1000.
inline constexpr double kUnitsPerMetre = 1000;

// The clothoid's points at 0, 1, 2 … m from its origin and at its end, in drawing
// units (the sampling of the curve setting-out tool).
std::vector<cad::Point> ClothoidPoints(const cad::ClothoidPlacement& clothoid);

// At most this many points in one clothoid polyline (a 16-bit count): 32766 m.
inline constexpr std::size_t kMaxClothoidPoints = 32767;

// Why an element read from the file still cannot be drawn: a point, radius or
// clothoid beyond the drawing's bounds of ±1e12 units, or a clothoid longer than one
// polyline holds; nothing when it can be drawn.
std::optional<std::string> DrawingFault(const cad::AlignmentElement& element);

// Draws every element with the modal pen and layer; clears the selection first and
// leaves it clear. Every spiral must be placeable (PlaceClothoid).
void DrawAlignment(cad::Document& doc, const cad::Alignment& alignment);

}  // namespace alignment_import
