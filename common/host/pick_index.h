// The spatial index that touch picks and window selections search: the bounds of the
// drawing's top-level entities in a packed R-tree, plus the entities changed since.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/host/entity_geometry.h"

namespace cad {

// Built when first searched; the host tells it of every entity it adds or changes at
// the top level (`changed`) and of removals (`changed(0)`). Changed entities are
// searched one by one until there are enough of them to make rebuilding worth it.
// Entities added or removed behind the host's back (a test filling the drawing
// after the host was made) are noticed by the drawing's size and rebuild the index.
class PickIndex {
 public:
  explicit PickIndex(const Drawing& drawing) : drawing_(drawing) {}

  // The top-level entity `handle` was added or changed, or became top level; 0 when
  // entities were only removed or left the top level.
  void changed(Handle handle);

  // The top-level entity nearest to `p` within `tolerance` (by distanceTo); on a tie
  // the earlier in drawing order. Nothing when none is that near.
  std::optional<Handle> nearest(Point p, double tolerance);

  // The top-level entities whose bounds lie wholly inside [low, high], in drawing order.
  std::vector<Handle> inside(Point low, Point high);

  // The top-level entities whose bounds meet [low, high], in drawing order: what a view
  // of that area has to paint. Entities without a finite box are always among them.
  std::vector<Handle> meeting(Point low, Point high);

 private:
  struct Entry {
    Bounds box;
    Handle handle = 0;
  };
  // One node of a tree level: the box around its children, which are the nodes
  // [first, first + count) of the level below (entries at the lowest level).
  struct Node {
    Bounds box;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  void rebuild();
  void rankAll();
  // Brings the index up to date with the drawing before a search.
  void sync();
  // A tree entry still stands for the entity: unchanged and at the top level.
  bool current(Handle handle) const;
  std::uint32_t rankOf(Handle handle);
  // The handles `search` finds for `area` that pass `keep(box)`, in drawing order.
  template <class Keep>
  std::vector<Handle> found(const Bounds& area, Keep keep);
  // Calls `visit(handle, box)` for every current top-level entity whose box meets `area`.
  template <class Visit>
  void search(const Bounds& area, Visit visit);

  const Drawing& drawing_;
  bool built_ = false;
  HugePageVector<Entry> entries_;          // the tree's leaves, in tree order
  std::vector<std::vector<Node>> levels_;  // levels_[0] over entries_, the last one the root
  std::vector<Handle> unboxed_;           // entities with no finite box: searched one by one
  std::unordered_set<Handle> changed_;    // searched one by one, their tree entries ignored
  bool stale_ = false;                    // too many changes to keep: rebuilt when next asked
  // Places in drawing order of the top-level entities, by handle (a map: handles may
  // be far apart, up to the largest a file holds).
  std::unordered_map<Handle, std::uint32_t> ranks_;
  std::uint32_t nextRank_ = 0;
  bool ranksKnown_ = false;
  std::size_t seenTopLevel_ = 0;  // the drawing's size as last seen, to notice changes
  Handle seenNextHandle_ = 0;
};

}  // namespace cad
