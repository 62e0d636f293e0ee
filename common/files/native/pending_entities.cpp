/*
 * Holds entities read from a drawing file and places them once the whole file is read. add
 * reserves a prepared slot for each entity, in file order, with its depth. placeAll then fills in
 * modal defaults, assigns handles, rejects duplicates and places each entity under its group,
 * which it rebuilds from the sequence of depths alone.
 */
#include "common/files/native/pending_entities.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing_file_error.h"

namespace cad {

namespace {

// The path of an entity of the drawing as the file spells it: entities[2].members[0].
std::string pathInDrawing(const Drawing& drawing, Handle handle) {
  std::string path;
  // Climbs to the top, prepending the entity's index among its siblings at each level. For the
  // first member of the group at top-level index 2, the first step gives ".members[0]" and the
  // second gives "entities[2].members[0]".
  for (Handle h = handle; h != 0; h = drawing.parentOf(h)) {
    const Handle parent = drawing.parentOf(h);
    const auto& siblings =
        parent == 0 ? drawing.topLevel() : std::get<Group>(drawing.at(parent).shape).members;
    const auto index = std::find(siblings.begin(), siblings.end(), h) - siblings.begin();
    path = (parent == 0 ? "entities" : ".members") + ("[" + std::to_string(index) + "]") + path;
  }
  return path;
}

// What the entity left out, from the modal state.
void takeDefaults(Entity& e, std::uint8_t given, const ModalState& modal) {
  if ((given & kGivenLayer) == 0) e.layer = modal.layer;
  if ((given & kGivenColor) == 0) e.pen.color = modal.pen.color;
  if ((given & kGivenWidth) == 0) e.pen.width = modal.pen.width;
  if ((given & kGivenStyle) == 0) e.pen.style = modal.pen.style;
  const auto textSize = [&](TextSize& size, const TextSize& base) {
    if ((given & kGivenSize) == 0) size = base;
    // The two bits are tested separately, so the extras can come from the modal state even when
    // the size was given.
    if ((given & kGivenSizeExtras) == 0) {
      size.extra1 = base.extra1;
      size.extra2 = base.extra2;
    }
  };
  if (auto* fixed = std::get_if<FixedText>(&e.shape)) textSize(fixed->size, modal.fixedText);
  if (auto* scalable = std::get_if<ScalableText>(&e.shape)) {
    textSize(scalable->size, modal.scalableText);
  }
}

}  // namespace

std::size_t PendingEntities::add(std::uint16_t depth) {
  entities_.push_back({drawing_.prepare(), depth, 0});
  return entities_.size() - 1;
}

void PendingEntities::placeAll(const ModalState& modal, const std::string& source) {
  Drawing& drawing = drawing_;
  // A named handle may come after unnamed entities, so this first pass finds the largest named
  // handle and counts the unnamed ones before any handle is assigned.
  std::int64_t largestNamed = 0;
  std::size_t unnamed = 0;
  for (const PendingEntity& p : entities_) {
    const Handle h = drawing.prepared(p.slot).handle;
    largestNamed = std::max<std::int64_t>(largestNamed, h);
    unnamed += h == 0 ? 1 : 0;
  }
  std::int64_t nextFree = largestNamed + 1;
  Handle lowFree = 1;
  std::unordered_set<Handle> named;  // needed only once the handles above run out
  // The set is built only when counting up would pass kLargestHandle; a largest named handle of 10
  // with 3 unnamed entities just gives 11, 12 and 13.
  if (largestNamed + static_cast<std::int64_t>(unnamed) > kLargestHandle) {
    for (const PendingEntity& p : entities_) {
      const Handle h = drawing.prepared(p.slot).handle;
      if (h != 0) named.insert(h);
    }
  }
  drawing.reserve(drawing.size() + entities_.size());
  std::vector<Handle> parents;     // the group at each depth
  std::vector<std::size_t> index;  // the place among its siblings at each depth
  for (const PendingEntity& p : entities_) {
    const std::size_t depth = p.depth;
    // Depths 0, 1, 1, 0 leave index as [0], then [0,0], then [0,1], then [1].
    if (index.size() > depth) {  // the next sibling
      index.resize(depth + 1);
      ++index[depth];
    } else {  // the first member of the entity before
      index.push_back(0);
    }
    Entity& e = drawing.prepared(p.slot);
    takeDefaults(e, p.given, modal);
    if (e.handle == 0) {
      if (nextFree <= kLargestHandle) {
        e.handle = static_cast<Handle>(nextFree++);
      } else {
        while (named.count(lowFree) != 0 || drawing.contains(lowFree)) ++lowFree;
        e.handle = lowFree++;
      }
    } else if (drawing.contains(e.handle)) {
      std::string here = "entities";
      for (std::size_t d = 0; d <= depth; ++d) {
        here += (d == 0 ? "" : ".members") + ("[" + std::to_string(index[d]) + "]");
      }
      throw DrawingFileError(source + ": " + here + ".handle: duplicate handle " +
                             std::to_string(e.handle) + " (also at " +
                             pathInDrawing(drawing, e.handle) + ".handle)");
    }
    // parents[depth - 1] is the last entity placed one level up, which is the group this one
    // belongs to.
    const Handle handle = drawing.place(p.slot, depth == 0 ? 0 : parents[depth - 1]);
    if (parents.size() <= depth) parents.resize(depth + 1);
    parents[depth] = handle;
  }
  entities_.clear();
  entities_.shrink_to_fit();
}

}  // namespace cad
