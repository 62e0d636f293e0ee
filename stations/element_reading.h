// Reading one picked entity into an alignment record, by the kind the host reports.
#pragma once

#include "common/host/document.h"
#include "stations/alignment.h"

namespace sokuten {

// Why a picked entity cannot be an element of the alignment.
enum class PickRefusal {
  kNone,
  kNotAnElement,   // neither a line, an arc nor a clothoid group
  kBadClothoid,    // a clothoid group whose A, R, L or polyline cannot be used
  kZeroLength,     // a line, arc or clothoid of no length
  kAlreadyPicked,  // the same entity is already an element of the alignment
};

struct ElementRead {
  AlignmentElement element;  // kind kNone when refused
  PickRefusal refusal = PickRefusal::kNone;
};

// Reads the entity at `position`: a line (end points, length, direction), an arc
// (centre, radius, angles, end points, length of its counterclockwise sweep) or a
// clothoid group (see clothoid_group.h).
ElementRead ReadElement(cad::Document& doc, cad::Position position, int clothoidAttributeCount);

}  // namespace sokuten
