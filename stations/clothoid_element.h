// A clothoid group (common/records/clothoid_group.h) as an element of the alignment:
// its values in drawing units, its end points, and the way it turns and its tangent at
// the origin, worked out from the drawn polyline.
#pragma once

#include "common/geometry/figures.h"
#include "common/host/document.h"
#include "common/records/clothoid_group.h"
#include "stations/alignment.h"

namespace sokuten {

// Which way a clothoid polyline bends and where its origin tangent points.
struct ClothoidOrientation {
  bool turnsLeft = false;
  double direction = 0;  // tangent direction at the origin, degrees
};

// From the clothoid's |A| and length and three vertices of its polyline: it turns left
// when the middle vertex lies clockwise of the chord seen from the first vertex (a
// curve bending counterclockwise bulges to the right of its chord); when the middle
// vertex lies on the chord (a polyline of two vertices) the sign of A decides. The
// origin tangent is the chord direction turned back by the chord angle the clothoid
// has in its own frame.
ClothoidOrientation OrientClothoid(double parameterA, double length, cad::Point first,
                                   cad::Point middle, cad::Point last);

// Reads the group at `group` into `element` (kind kClothoid, end points, A and R and L
// in drawing units, turn and origin tangent) when it is a clothoid group of
// `attributeCount` attributes (cad::clothoidAttributeCount).
cad::ClothoidGroupRead ReadClothoidElement(cad::Document& doc, cad::Position group,
                                           int attributeCount, AlignmentElement& element);

}  // namespace sokuten
