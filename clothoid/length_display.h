// The live clothoid length shown in the dialog while A and the radii are typed.
#pragma once

#include <string>
#include <string_view>

namespace quellin {

// The texts are read leniently (their leading number; empty or other text counts as
// 0). A or KE 0 shows "*****"; so does egg mode with KA 0 or KE above KA, and a value
// too large to compute. Otherwise A² / KE, in egg mode less A² / KA, with "####.000".
std::string LengthDisplayText(std::string_view parameter, std::string_view endRadius,
                              std::string_view startRadius, bool eggMode);

// The display at start-up: A² / KE of the default boxes in the general number format.
std::string InitialLengthText(std::string_view parameter, std::string_view endRadius);

}  // namespace quellin
