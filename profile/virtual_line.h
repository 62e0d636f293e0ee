// The measuring line (仮想線): picked by the user, highlighted yellow while Dunmark runs,
// and given its own colour back when the run ends.
#pragma once

#include <cstdint>
#include <optional>

#include "common/geometry/figures.h"
#include "common/host/connection.h"

namespace dunmark {

struct VirtualLine {
  cad::Position id = 0;
  cad::Point first;  // the distance origin: the first end point as the host reports it
  std::int16_t red = 0, green = 0, blue = 0;  // its colour before the highlight
};

// Prompts for the line and lets the user touch it. Anything but a straight line gives
// nullopt (the run then ends without a message); a line is read, turned yellow and
// shown unselected.
std::optional<VirtualLine> PickVirtualLine(cad::HostConnection& host);

// Gives the line its own colour back and keeps the position the host returns.
void RestoreVirtualLine(cad::Document& doc, VirtualLine& line);

}  // namespace dunmark
