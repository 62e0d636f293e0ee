// The three layers of the schedule: each standard slot when the drawing has it under
// a matching name, else the layer that was current when drawing began.
#pragma once

#include <cstdint>

#include "common/host/document.h"

namespace morvik {

struct ScheduleLayers {
  std::int32_t title = 0;  // 6000 "*D-MTR*"
  std::int32_t frame = 0;  // 6010 "*D-MTR-FRAM*": every line
  std::int32_t text = 0;   // 6510 "*D-MTR-TXT*": every text but the title
};

ScheduleLayers ResolveScheduleLayers(cad::Document& doc);

}  // namespace morvik
