// The clothoid group: how a clothoid passes from one road program to another through
// the drawing. The curve setting-out and clothoid drawing tools and the alignment
// import write it, the station tool reads it. Its form (names, units, sign rule) is
// common/drawing/clothoid_form.h; here its writer and reader on the host interface.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/drawing/clothoid_form.h"
#include "common/geometry/figures.h"
#include "common/host/document.h"

namespace cad {

// The attribute count a host reports for a clothoid group: 3, or 4 on the host
// versions that report one attribute more than a group stores.
int clothoidAttributeCount(const std::string& hostVersion);

// Draws the spline polyline through `points` (drawing units, the first the origin)
// with the modal pen and layer, selects it, packs it into a new group and writes the
// attributes; the selection is cleared at the end. Nothing else may be selected before.
void writeClothoidGroup(Document& doc, std::span<const Point> points, const ClothoidValues& values);

enum class ClothoidGroupRead {
  kRead,            // the reading holds the values and the vertices
  kNotClothoid,     // another attribute count, or no polyline as the first member
  kUnusableValues,  // the form, but A, R or L missing or unreadable (a value whose
                    // drawing units are not finite among them), A = 0 or L <= 0, a
                    // polyline of fewer than two vertices, or A and L whose chord is
                    // not the distance between its ends (kClothoidChordTolerance)
};

struct ClothoidGroupReading {
  ClothoidGroupRead outcome = ClothoidGroupRead::kNotClothoid;
  // When read: the attributes (each found by its name, wherever it stands; metres),
  // and the polyline's first vertex (the origin), its last and the one at index
  // count / 2, from which a reader can tell which way the drawn polyline bends.
  ClothoidValues values;
  Point origin, end, middle;
};

// Reads the group at `group` as a clothoid group of `attributeCount` attributes
// (clothoidAttributeCount). Host calls: the attribute count, then (on the right
// count) the attributes, the head member, its kind and vertex count, then (on
// usable values) the first, last and middle vertex.
ClothoidGroupReading readClothoidGroup(Document& doc, Position group, int attributeCount);

}  // namespace cad
