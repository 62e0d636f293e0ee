// Entities told in words on the terminal: what lies near a point (`list X,Y`) and what
// one entity is (`show #H`).
#pragma once

#include <string>
#include <vector>

#include "common/host/host_view.h"

namespace cad {

// The entity on one line: handle, kind, layer (its name when it has one) and where it
// lies, as "#12 line, layer 10 \"鉄筋\": 140,0 to 1860,0".
std::string entityLine(const Drawing& drawing, Handle handle);

// The top-level entities within `radius` of `at`, nearest first (at most `most`), each
// as entityLine with its distance; a line saying so when there are none.
std::vector<std::string> entitiesNear(const HostView& host, Point at, double radius,
                                      std::size_t most = 20);

// The radius `list X,Y` looks within when none is given: a fiftieth of the drawing's
// larger side, as a few pixels of a view of the whole drawing.
double listRadius(const HostView& host);

// Everything about one entity: its line, pen, and for a group its attributes and
// members (one level down).
std::vector<std::string> entityDetails(const Drawing& drawing, Handle handle);

}  // namespace cad
