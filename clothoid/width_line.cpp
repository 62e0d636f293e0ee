/*
 * Offsets the sampled centre line sideways to give a width line, interpolating the width by arc
 * length along the piece.
 */
#include "clothoid/width_line.h"

#include "common/geometry/polar.h"

namespace quellin {

double OuterSide(Bend bend) { return bend == Bend::Right ? 90 : 270; }

double InnerSide(Bend bend) { return bend == Bend::Right ? 270 : 90; }

std::vector<cad::Point> WidthLinePoints(const ClothoidPiece& piece, double atStart, double atEnd,
                                        double side) {
  // Width change per unit length; e.g. 3 to 5 over a length of 100 gives 0.02, so a point 50 past
  // the start sits 4 out.
  const double rate = (atEnd - atStart) / piece.length();
  std::vector<cad::Point> out;
  out.reserve(piece.points.size());
  for (std::size_t k = 0; k < piece.points.size(); ++k) {
    const double offset = atStart + rate * (piece.lengths[k] - piece.startLength);
    const cad::Point p = piece.points[k];
    const double angle = piece.directions[k] + side;
    out.push_back({cad::PolarX(p.x, angle, offset), cad::PolarY(p.y, angle, offset)});
  }
  return out;
}

}  // namespace quellin
