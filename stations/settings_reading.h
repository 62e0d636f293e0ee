// Reading the run settings from Form1 when 実行 is pressed, refusing fields that do
// not hold what the run needs.
#pragma once

#include <string>
#include <variant>

#include "common/forms/form.h"
#include "stations/run_settings.h"

namespace sokuten {

// Chainages beyond this many drawing units (a million kilometres) are refused: the
// walk adds steps of whole drawing units and must still move.
inline constexpr double kLargestChainage = 1e12;

// The settings of the dialog, or the message that tells the user which field to put
// right: a field that must hold a number and does not; an interval or a 任意指定
// spacing that is negative or rounds to 0 drawing units; a first IP number beyond the
// 32-bit range (read only when the special points are on); a start beyond
// kLargestChainage.
std::variant<RunSettings, std::string> ReadRunSettings(const cad::Form& form1);

}  // namespace sokuten
