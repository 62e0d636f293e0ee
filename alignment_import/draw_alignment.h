// Drawing an alignment into the drawing: lines, arcs, and each clothoid as a clothoid
// group (common/records/clothoid_group.h), which the station tool reads. Drawing units
// are x = easting × kUnitsPerMetre, y = northing × kUnitsPerMetre.
#pragma once

#include <optional>
#include <string>

#include "common/alignment/alignment_model.h"
#include "common/host/document.h"

namespace alignment_import {

// The lengths a clothoid of `length` metres is drawn at: 0, 1, 2 … m from its origin
// while below its length, then its length (the sampling of the curve setting-out tool).
std::vector<double> ClothoidSampleLengths(double length);

// The clothoid's points at those lengths, in drawing units.
std::vector<cad::Point> ClothoidPoints(const cad::ClothoidPlacement& clothoid);

// At most this many points in one clothoid polyline (a 16-bit count): 32766 m.
inline constexpr std::size_t kMaxClothoidPoints = 32767;

// Why an element read from the file still cannot be drawn: a point, radius or
// clothoid beyond the drawing's bounds of ±1e12 units, or a clothoid longer than one
// polyline holds; nothing when it can be drawn.
std::optional<std::string> DrawingFault(const cad::AlignmentElement& element);

// Draws every element with the modal pen and layer, then the alignment name record
// (common/records/alignment_name.h: the name at the start point, with the name, desc
// and state as attributes) by which the station tool names the alignment again;
// clears the selection first and leaves it clear. Every spiral must be placeable
// (placeClothoid).
void DrawAlignment(cad::Document& doc, const cad::Alignment& alignment);

}  // namespace alignment_import
