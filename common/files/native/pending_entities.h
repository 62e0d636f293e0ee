// Entities read from a drawing file but not yet in the drawing order. Each is made in
// its final slot of the drawing as it is read (Drawing::prepare); it takes its handle
// and its place only once the whole file is read: a left-out handle must lie above
// every handle the file names, and what an entity leaves out takes the modal state,
// which the file may give last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"

namespace cad {

// What an entity gave of what it may leave out.
enum Given : std::uint8_t {
  kGivenLayer = 1,
  kGivenColor = 2,
  kGivenWidth = 4,
  kGivenStyle = 8,
  kGivenSize = 16,        // a text's size, width and height
  kGivenSizeExtras = 32,  // a text's size in the long form
};

struct PendingEntity {
  std::uint32_t slot = 0;   // in the drawing
  std::uint16_t depth = 0;  // 0 at the top level, one more for each group around it
  std::uint8_t given = 0;
};

class PendingEntities {
 public:
  explicit PendingEntities(Drawing& drawing) : drawing_(drawing) {}

  // A new entity after those read so far (a group comes before its members); its place.
  std::size_t add(std::uint16_t depth);
  PendingEntity& at(std::size_t place) { return entities_[place]; }
  Entity& entity(std::size_t place) { return drawing_.prepared(entities_[place].slot); }
  std::size_t size() const { return entities_.size(); }

  // Places every entity, in order: a group's members into it, left-out handles above
  // the largest named one (then the lowest free ones), left-out pens, layers and text
  // sizes from `modal`. A handle named twice throws DrawingFileError "<source>:
  // <path>.handle: duplicate handle ...".
  void placeAll(const ModalState& modal, const std::string& source);

 private:
  Drawing& drawing_;
  std::vector<PendingEntity> entities_;
};

}  // namespace cad
