// Reading the dialog "クロソイド" into the inputs of one drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clothoid/clothoid_inputs.h"
#include "common/forms/form.h"

namespace quellin {

struct InputsRead {
  std::optional<ClothoidInputs> inputs;
  std::string refusal;  // the message when a box in use does not hold a number
};

// The values of the dialog's boxes and choices. Boxes that this drawing does not use
// (the KA box outside egg mode, the widths of a width line not ticked) are not read;
// the first box in use that does not hold one number gives a refusal that names it.
InputsRead ReadInputs(const cad::Form& dialog);

// The mark code of a mark list text: "●" 2, "＋" 8, "×" 9, anything else 0.
std::int16_t MarkCode(std::string_view text);

}  // namespace quellin
