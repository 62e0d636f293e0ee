// What a drawing file of another format held beyond this model (block definitions,
// styles, layouts, entities of kinds the suite does not draw), kept with the drawing
// so that saving it in that format again loses nothing.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/entity.h"

namespace cad {

// Opaque to everything but the file format that made it; the drawing only carries it
// and keeps new handles clear of the handles it uses.
class ForeignContent {
 public:
  virtual ~ForeignContent() = default;

  // The format that made it and can write it back, e.g. "DXF".
  virtual std::string format() const = 0;
  // What a file of another format would not keep, one line per kind with its count
  // ("block definitions: 3", "INSERT entities: 12"); empty when nothing would be lost.
  virtual std::vector<std::string> summary() const = 0;
};

}  // namespace cad
