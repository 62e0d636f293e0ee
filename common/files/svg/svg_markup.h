// The small pieces of SVG text: numbers, colours and escaped texts.
#pragma once

#include <string>

#include "common/drawing/entity.h"

namespace cad::svg {

// At most four decimals, without trailing zeros: "12.5", "-0.0001", "3".
std::string number(double value);

// "#rrggbb", components held to 0..255.
std::string color(const Color& value);

// Text safe inside an element or a quoted attribute: & < > " ' escaped, control
// characters XML cannot hold dropped, malformed UTF-8 replaced by U+FFFD.
std::string escaped(const std::string& text);

}  // namespace cad::svg
