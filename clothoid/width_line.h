// A width line: the centre line offset sideways by a width that changes linearly along it.
#pragma once

#include <vector>

#include "clothoid/clothoid_inputs.h"
#include "clothoid/clothoid_piece.h"

namespace quellin {

// Angle from the tangent to the outside of the bend: 90 for "右曲り", 270 for "左曲り".
double OuterSide(Bend bend);
// Angle from the tangent to the inside of the bend: 270 for "右曲り", 90 for "左曲り".
double InnerSide(Bend bend);

// Q_k: each P_k moved by o_k in direction t_k + side, where the offset o_k grows
// linearly from atStart at s0 to atEnd at Lend (drawing units). The piece must have a
// length other than 0.
std::vector<cad::Point> WidthLinePoints(const ClothoidPiece& piece, double atStart, double atEnd,
                                        double side);

}  // namespace quellin
