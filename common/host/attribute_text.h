// How a group attribute's value reads back as text.
#pragma once

#include <string>

#include "common/drawing/entity.h"

namespace cad {

// Strings as they are, integers in decimal, Booleans "-1" (true) and "0" (false),
// doubles in their general decimal form.
std::string attributeText(const AttributeValue& value);

}  // namespace cad
