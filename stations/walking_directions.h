// Whether a newly picked element touches the one before it, and in which direction
// each element of the alignment is walked.
#pragma once

#include "stations/alignment.h"

namespace sokuten {

// Two end points farther apart than this (drawing units) do not touch.
inline constexpr double kContinuityTolerance = 1;
// Two end points closer than this count as joined when walking directions are set.
inline constexpr double kJoinTolerance = 1;

// Whether some end point of `next` lies within kContinuityTolerance of some end point
// of `previous` (a distance of exactly 1 still touches).
bool Touches(const AlignmentElement& previous, const AlignmentElement& next);

// Sets the `reversed` flags after element count() was added (count() > 1). With two
// elements both flags follow from the joint of the pair (four tests in order, the
// last that holds wins; when none holds both keep their values). After that only the
// last element is set: reversed exactly when its second point joins the exit point of
// the element before it.
void SetWalkingDirections(Alignment& alignment);

}  // namespace sokuten
