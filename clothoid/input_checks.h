// The inputs that cannot be drawn, refused before anything is drawn.
#pragma once

#include <optional>
#include <string>

#include "clothoid/clothoid_inputs.h"

namespace quellin {

// The message for inputs that cannot be drawn, in this order: A or R (or R1 in egg
// mode) 0; any of them negative; an egg piece whose end radius exceeds its start
// radius (it would run backward); a step of 0 or less; a negative base; a negative
// width; a width line on an egg piece of length 0 (R1 = R); an inner width that
// reaches the radius of its tangent arc. Nothing when the inputs can be drawn.
std::optional<std::string> InputRefusal(const ClothoidInputs& in);

}  // namespace quellin
