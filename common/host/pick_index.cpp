/*
 * Keeps a packed R-tree over the finite bounds of the drawing's top-level entities, built by
 * rebuild and brought up to date by sync before each of nearest, inside and meeting. Leaves are
 * put in tile order and grouped sixteen to a node, level after level, until one root remains.
 * Entities reported through changed are kept in a set and searched by their current bounds, while
 * current makes the search skip their old tree entries. Once that set grows too large the index is
 * marked stale, and the next sync rebuilds it. Drawing-order ranks are filled lazily by rankAll
 * and extended for appended entities; they decide ties and the order of results.
 */
#include "common/host/pick_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cad {

namespace {

// Fan-out of every tree node; the last node of a level may hold fewer.
constexpr std::size_t kNodeSize = 16;
// Rank of a handle missing from ranks_, so unranked handles sort after every ranked one.
constexpr std::uint32_t kNoRank = std::numeric_limits<std::uint32_t>::max();

bool finite(const Bounds& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
         std::isfinite(b.max.y);
}

// Closed boxes: touching edges count as meeting.
bool meets(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool within(const Bounds& box, const Bounds& area) {
  return box.min.x >= area.min.x && box.min.y >= area.min.y && box.max.x <= area.max.x &&
         box.max.y <= area.max.y;
}

Bounds around(const Bounds& a, const Bounds& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

double centreX(const Bounds& b) { return (b.min.x + b.max.x) / 2; }
double centreY(const Bounds& b) { return (b.min.y + b.max.y) / 2; }

// Sort-tile-recursive order: vertical slices by centre x, each slice by centre y, so
// that every run of kNodeSize items lies close together.
template <class Items>
void tileOrder(Items& items) {
  using Item = typename Items::value_type;
  const auto byX = [](const Item& a, const Item& b) { return centreX(a.box) < centreX(b.box); };
  const auto byY = [](const Item& a, const Item& b) { return centreY(a.box) < centreY(b.box); };
  std::sort(items.begin(), items.end(), byX);
  // Example: 100 items give 7 groups and ceil(sqrt 7) = 3 slices of 48 items, so the y sorts cover
  // 48, 48 and 4 items; the max keeps the step from being 0.
  const std::size_t groups = (items.size() + kNodeSize - 1) / kNodeSize;
  const auto slices = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
  const std::size_t perSlice = std::max<std::size_t>(1, slices) * kNodeSize;
  for (std::size_t start = 0; start < items.size(); start += perSlice) {
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(start + perSlice, items.size()));
    std::sort(first, last, byY);
  }
}

// One node over each run of kNodeSize items.
template <class Node, class Items>
std::vector<Node> parentsOf(const Items& items) {
  std::vector<Node> nodes;
  for (std::size_t start = 0; start < items.size(); start += kNodeSize) {
    const std::size_t count = std::min(kNodeSize, items.size() - start);
    // first and count index the level below; the box starts as the first child's box and grows
    // around the rest.
    Node node{items[start].box, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(count)};
    for (std::size_t k = 1; k < count; ++k) node.box = around(node.box, items[start + k].box);
    nodes.push_back(node);
  }
  return nodes;
}

}  // namespace

void PickIndex::changed(Handle handle) {
  // Before the first build, or once stale, nothing is kept: the next sync rebuilds anyway.
  if (!built_ || stale_) return;
  // Example: with 80,000 entries, up to about 10,256 changes are kept one by one before the index
  // goes stale.
  if (changed_.size() > 256 + entries_.size() / 8) {
    // So many changes that the tree is built afresh when next asked: no need to keep
    // each one (a program drawing a large table changes millions).
    stale_ = true;
    changed_.clear();
    return;
  }
  // Handle 0 only refreshes the seen counts below, so a reported removal is not taken for an
  // outside change.
  if (handle != 0) {
    changed_.insert(handle);
    const bool ranked = ranks_.count(handle) != 0;
    if (ranksKnown_ && !ranked) {
      // An entity added at the end takes the next place; any other new place in the
      // order (a group made or dissolved) is worked out afresh when next needed.
      const auto& top = drawing_.topLevel();
      // Only exactly one new top-level entity, standing last, can be given the next rank without
      // renumbering.
      if (top.size() == seenTopLevel_ + 1 && top.back() == handle) {
        ranks_[handle] = nextRank_++;
      } else {
        ranksKnown_ = false;
      }
    }
  }
  // Recording the drawing's size here makes sync treat this change as known; without it every
  // reported change would force a rebuild.
  seenTopLevel_ = drawing_.topLevel().size();
  seenNextHandle_ = drawing_.nextHandle();
}

void PickIndex::rebuild() {
  entries_.clear();
  levels_.clear();
  unboxed_.clear();
  changed_.clear();
  for (Handle handle : drawing_.topLevel()) {
    const std::optional<Bounds> box = boundsOf(drawing_, handle);
    // Such an entity is in neither entries_ nor unboxed_, so no search finds it until the next
    // rebuild.
    if (!box) continue;  // an empty group covers nothing
    if (finite(*box)) {
      entries_.push_back({*box, handle});
    } else {
      unboxed_.push_back(handle);
    }
  }
  if (!entries_.empty()) {
    tileOrder(entries_);
    levels_.push_back(parentsOf<Node>(entries_));
    while (levels_.back().size() > 1) {
      tileOrder(levels_.back());
      levels_.push_back(parentsOf<Node>(levels_.back()));
    }
  }
  built_ = true;
  stale_ = false;
  // The order may have changed with the drawing, so ranks are worked out again on first use.
  ranksKnown_ = false;
  seenTopLevel_ = drawing_.topLevel().size();
  seenNextHandle_ = drawing_.nextHandle();
}

void PickIndex::rankAll() {
  const auto& top = drawing_.topLevel();
  ranks_.clear();
  ranks_.reserve(top.size());
  for (std::size_t i = 0; i < top.size(); ++i) ranks_[top[i]] = static_cast<std::uint32_t>(i);
  nextRank_ = static_cast<std::uint32_t>(top.size());
  ranksKnown_ = true;
}

std::uint32_t PickIndex::rankOf(Handle handle) {
  if (!ranksKnown_) rankAll();
  const auto rank = ranks_.find(handle);
  return rank == ranks_.end() ? kNoRank : rank->second;
}

void PickIndex::sync() {
  const bool outsideChange = drawing_.topLevel().size() != seenTopLevel_ ||
                             drawing_.nextHandle() != seenNextHandle_;
  // A size or next handle unlike the last seen means entities came or went unreported.
  if (!built_ || stale_ || outsideChange) rebuild();
}

bool PickIndex::current(Handle handle) const {
  // A handle in changed_ is visited from that set instead, so its old entry is skipped to avoid a
  // stale box or a double visit.
  return changed_.count(handle) == 0 && drawing_.contains(handle) && drawing_.parentOf(handle) == 0;
}

template <class Visit>
void PickIndex::search(const Bounds& area, Visit visit) {
  if (!levels_.empty()) {
    struct At {
      std::size_t level;
      std::uint32_t index;
    };
    // The loop in rebuild stops at a level of one node, so index 0 of the last level is the root.
    std::vector<At> stack{{levels_.size() - 1, 0}};
    while (!stack.empty()) {
      const At at = stack.back();
      stack.pop_back();
      const Node& node = levels_[at.level][at.index];
      if (!meets(node.box, area)) continue;
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        // Above level 0 the children are nodes of the level below; at level 0 they are entries.
        if (at.level > 0) {
          stack.push_back({at.level - 1, k});
        } else if (meets(entries_[k].box, area) && current(entries_[k].handle)) {
          visit(entries_[k].handle, entries_[k].box);
        }
      }
    }
  }
  // Entities changed since the tree was built, and those without a finite box, by
  // their bounds as they are now.
  const auto visitNow = [&](Handle handle, bool needsMeeting) {
    if (!drawing_.contains(handle) || drawing_.parentOf(handle) != 0) return;
    const std::optional<Bounds> box = boundsOf(drawing_, handle);
    // Unboxed entities are visited without the area test, since their box cannot be compared; one
    // whose bounds are now empty is not visited.
    if (box && (!needsMeeting || meets(*box, area))) visit(handle, *box);
  };
  for (Handle handle : changed_) visitNow(handle, true);
  for (Handle handle : unboxed_) {
    // An unboxed handle also in changed_ was already visited by the loop above.
    if (changed_.count(handle) == 0) visitNow(handle, false);
  }
}

std::optional<Handle> PickIndex::nearest(Point p, double tolerance) {
  sync();
  const Bounds area{{p.x - tolerance, p.y - tolerance}, {p.x + tolerance, p.y + tolerance}};
  std::optional<Handle> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  search(area, [&](Handle handle, const Bounds&) {
    const double d = distanceTo(drawing_, handle, p);
    // Written this way so a NaN distance is rejected too.
    if (!(d <= tolerance)) return;
    // On equal distance the earlier in drawing order wins.
    if (!best || d < bestDistance || (d == bestDistance && rankOf(handle) < rankOf(*best))) {
      best = handle;
      bestDistance = d;
    }
  });
  return best;
}

template <class Keep>
std::vector<Handle> PickIndex::found(const Bounds& area, Keep keep) {
  sync();
  std::vector<Handle> handles;
  search(area, [&](Handle handle, const Bounds& box) {
    if (keep(box)) handles.push_back(handle);
  });
  // Ranking is lazy, so the first sort after a rebuild runs rankAll.
  std::sort(handles.begin(), handles.end(),
            [&](Handle a, Handle b) { return rankOf(a) < rankOf(b); });
  return handles;
}

std::vector<Handle> PickIndex::inside(Point low, Point high) {
  const Bounds area{low, high};
  return found(area, [&](const Bounds& box) { return within(box, area); });
}

std::vector<Handle> PickIndex::meeting(Point low, Point high) {
  return found({low, high}, [](const Bounds&) { return true; });
}

}  // namespace cad
