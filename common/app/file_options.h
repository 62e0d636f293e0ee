// Command-line options of the drawing files that the programs and drawing_convert share.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "common/files/drawing_format.h"

namespace cad {

// Checks the text of --sfc-sheet (sfcSheetOf).
inline CLI::Validator sfcSheetValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || sfcSheetOf(text)) return "";
        return "expected A0, A1, A2, A3, A4 or FREE:WxH (whole millimetres), found " + text;
      },
      "A0..A4|FREE:WxH");
}

}  // namespace cad
