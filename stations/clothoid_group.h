// Reading a clothoid group back from the drawing: a group whose first member is a
// polyline starting at the clothoid's origin and which carries the attributes "A",
// "R" and "L" (metres; A negative for a clothoid that bends clockwise from its
// origin), as the curve setting-out and clothoid drawing tools store it. The one place
// that knows this format on the reading side.
#pragma once

#include <string>

#include "common/geometry/figures.h"
#include "common/host/document.h"
#include "stations/alignment.h"

namespace sokuten {

// The attribute count a clothoid group reports: 3, or 4 on the host versions that
// report one attribute more than a group stores.
int ClothoidAttributeCount(const std::string& hostVersion);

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

enum class ClothoidGroupRead {
  kRead,            // `element` holds the clothoid
  kNotClothoid,     // another attribute count, or no polyline as the first member
  kUnusableValues,  // the format, but A, R or L missing, unreadable, A = 0 or L <= 0,
                    // a polyline of fewer than two vertices, or A and L that do not
                    // give the distance between its ends (within 1 drawing unit)
};

// Reads the group at `group` into `element` (kind kClothoid, end points, A and R and L
// in drawing units, turn and origin tangent) when it is a clothoid group of
// `attributeCount` attributes.
ClothoidGroupRead ReadClothoidGroup(cad::Document& doc, cad::Position group, int attributeCount,
                                    AlignmentElement& element);

}  // namespace sokuten
