// The ordered selection list, interactive selection and the whole-drawing walk.
#include <algorithm>
#include <cmath>

#include "common/host/drawing_host.h"

namespace cad {

std::vector<Handle> DrawingHost::windowSelection(Point corner1, Point corner2) const {
  // The corners are normalised, so any two opposite corners, in either order, give the same
  // window.
  const Point low{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)};
  const Point high{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
  // Bounds of arcs and turned texts come from sines and cosines; a hair of slack
  // keeps an entity drawn exactly on the window's edge inside.
  const double slack =
      1e-9 * std::max({1.0, std::abs(low.x), std::abs(low.y), std::abs(high.x), std::abs(high.y)});
  // For corners (0,0) and (10,10) the slack is 1e-9 · 10 = 1e-8.
  return pickIndex_.inside({low.x - slack, low.y - slack}, {high.x + slack, high.y + slack});
}

std::optional<std::vector<Handle>> DrawingHost::selected(const SelectionAnswer& answer,
                                                         std::string& why) const {
  switch (answer.kind) {
    case SelectionAnswer::Kind::Cancelled:
      // Cancel yields an empty list, which is still a valid answer and ends the wait.
      return std::vector<Handle>{};
    case SelectionAnswer::Kind::Window:
      return windowSelection(answer.corner1, answer.corner2);
    case SelectionAnswer::Kind::Entities:
      break;
  }
  std::vector<Handle> entities;
  std::unordered_set<Handle> seen;
  // Handles map to their top-level entities, each kept once in first-seen order, so two members of
  // one group select the group once. Any unknown handle rejects the whole answer.
  for (Handle handle : answer.handles) {
    if (!drawing_.contains(handle)) {
      why = "no entity with handle " + std::to_string(handle);
      return std::nullopt;
    }
    const Handle top = drawing_.topLevelOf(handle);
    if (seen.insert(top).second) entities.push_back(top);
  }
  return entities;
}

void DrawingHost::selectstart() {
  selection_.clear();
  // The user is asked only by the next getselectstatus.
  selectionAwaitsUser_ = true;
}

std::int16_t DrawingHost::getselectstatus() {
  // With no pending request, the last status is answered again. Otherwise the user is asked until
  // an answer is accepted, giving 0 for a cancel and 1 otherwise.
  if (!selectionAwaitsUser_) return selectionStatus_;
  for (;;) {
    const SelectionAnswer answer = user_.selection();
    std::string why;
    if (const auto entities = selected(answer, why)) {
      selectionAwaitsUser_ = false;
      selection_ = *entities;
      selectionStatus_ = answer.kind == SelectionAnswer::Kind::Cancelled ? 0 : 1;
      return selectionStatus_;
    }
    user_.refuse(answer.source, why);
  }
}

Position DrawingHost::getselectheadposition() {
  return selection_.empty() ? 0 : positionOf(selection_.front());
}

Position DrawingHost::getselecttailposition() {
  return selection_.empty() ? 0 : positionOf(selection_.back());
}

std::size_t DrawingHost::selectionIndex(Position position, const char* op) const {
  const Handle handle = handleAt(position, op);
  // selectionPlaces_ records each handle's index when it is built, and removedFromFront_ counts
  // front removals since then. With [A,B,C] and A removed, B's recorded 1 becomes 0. A place is
  // trusted only if the selection really holds the handle there; otherwise the map is rebuilt
  // once.
  auto placed = [&]() -> std::optional<std::size_t> {
    const auto it = selectionPlaces_.find(handle);
    if (it == selectionPlaces_.end() || it->second < removedFromFront_) return std::nullopt;
    const std::size_t place = it->second - removedFromFront_;
    if (place < selection_.size() && selection_[place] == handle) return place;
    return std::nullopt;
  };
  if (auto place = placed()) return *place;
  selectionPlaces_.clear();
  removedFromFront_ = 0;
  for (std::size_t i = 0; i < selection_.size(); ++i) selectionPlaces_.emplace(selection_[i], i);
  if (auto place = placed()) return *place;
  misuse(op, "position " + std::to_string(position) + " is not selected");
}

Position DrawingHost::getselectnextposition(Position position) {
  const std::size_t next = selectionIndex(position, "getselectnextposition") + 1;
  // 0 follows the last entry.
  return next < selection_.size() ? positionOf(selection_[next]) : 0;
}

// Only the wait ends; the selection stays as it is.
void DrawingHost::selectend() { selectionAwaitsUser_ = false; }

void DrawingHost::selectat(Position position, bool on) {
  const Handle handle = handleAt(position, "selectat");
  const auto it = std::find(selection_.begin(), selection_.end(), handle);
  // Selecting an entity already selected, or deselecting one not selected, changes nothing.
  if (on && it == selection_.end()) selection_.push_back(handle);
  if (!on && it != selection_.end()) {
    // A front removal keeps recorded places valid by shifting them. Removals elsewhere are caught
    // by the check in selectionIndex.
    if (it == selection_.begin()) ++removedFromFront_;
    selection_.erase(it);
  }
}

void DrawingHost::selectall(bool on) {
  selection_.clear();
  // With on, the selection is replaced by every top-level entity in drawing order; with off, it is
  // left empty.
  if (on) selection_ = drawing_.topLevel();
}

std::int32_t DrawingHost::getcount() {
  // Only top-level entities are counted; group members are not.
  return static_cast<std::int32_t>(drawing_.topLevel().size());
}

Position DrawingHost::GetHeadPosition() {
  return drawing_.topLevel().empty() ? 0 : positionOf(drawing_.topLevel().front());
}

Position DrawingHost::getnextposition(Position position) {
  const Handle handle = handleAt(position, "getnextposition");
  const auto& top = drawing_.topLevel();
  // A linear search of the top-level list; a group member is refused.
  const auto it = std::find(top.begin(), top.end(), handle);
  if (it == top.end()) {
    misuse("getnextposition", "position " + std::to_string(position) + " is inside a group");
  }
  return it + 1 == top.end() ? 0 : positionOf(*(it + 1));
}

}  // namespace cad
