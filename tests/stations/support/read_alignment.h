// An alignment read from a drawing's entities as picking reads them, in pick order.
#pragma once

#include <vector>

#include "stations/element_reading.h"
#include "stations/walking_directions.h"
#include "tests/stations/support/hosted_drawing.h"

namespace sokuten::testing {

inline Alignment ReadAlignment(HostedDrawing& h, const std::vector<cad::Handle>& picks) {
  Alignment a;
  for (cad::Handle handle : picks) {
    a.append(ReadElement(h.host, h.at(handle), 3).element);
    SetWalkingDirections(a);
  }
  return a;
}

}  // namespace sokuten::testing
