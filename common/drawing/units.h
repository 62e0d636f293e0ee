// The drawing's unit of length. Coordinates and sizes in a drawing are drawing units
// (millimetres); the road programs take and show lengths in metres, and the clothoid
// group stores its attributes in metres.
#pragma once

namespace cad {

// Drawing units in one metre.
inline constexpr double kUnitsPerMetre = 1000;

}  // namespace cad
