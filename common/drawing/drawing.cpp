/*
 * Stores entities in chunked slots found through a handle map, with a parent handle per slot and a
 * list of the top-level handles in order, while each group lists its member handles. claim hands
 * out handles: zero asks for a new one, above every handle used so far until that passes
 * kLargestHandle, and after that the lowest unused one at or above freeSearch_. Slots freed by
 * remove, unpack or a failed store are reused first. prepare reserves a slot, and place later
 * gives it a handle and a place in a group or at the top level.
 */
#include "common/drawing/drawing.h"

#include <algorithm>
#include <stdexcept>

#include "common/geometry/rotation.h"

namespace cad {

Handle Drawing::nextHandle() const {
  // aboveUsed_ is 64-bit so that it can pass kLargestHandle without wrapping.
  if (aboveUsed_ <= kLargestHandle) return static_cast<Handle>(aboveUsed_);
  // Fewer entities than handles fit in memory, so the search ends; it only moves up.
  while (slots_.contains(freeSearch_)) ++freeSearch_;
  return freeSearch_;
}

Handle Drawing::claim(Handle requested) {
  if (requested == 0) requested = nextHandle();
  if (requested < 0) {
    throw std::invalid_argument("handle " + std::to_string(requested) + " is negative");
  }
  if (slots_.contains(requested)) {
    throw std::invalid_argument("handle " + std::to_string(requested) + " is already used");
  }
  // Requesting 5 while aboveUsed_ is 3 makes it 6, so the next automatic handle avoids 5.
  aboveUsed_ = std::max(aboveUsed_, std::int64_t{requested} + 1);
  return requested;
}

void Drawing::reserveHandles(Handle last) {
  // Later automatic handles come out above last, even though last is not in use.
  aboveUsed_ = std::max(aboveUsed_, std::int64_t{last} + 1);
}

std::uint32_t Drawing::newSlot() {
  if (!freeSlots_.empty()) {
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    // A reused slot may still hold its previous parent, so the parent is cleared.
    parents_[index] = 0;
    return index;
  }
  const std::uint32_t index = slotsUsed_++;
  // An index at the start of a chunk opens a new chunk, reserved at that chunk's own size.
  if (placeInChunk(index) == 0) {
    chunks_.list.emplace_back();
    chunks_.list.back().reserve(chunkSize(chunks_.list.size() - 1));
  }
  chunks_.list.back().emplace_back();
  parents_.push_back(0);
  return index;
}

Handle Drawing::enter(std::uint32_t index) {
  Entity& entity = slot(index);
  const Handle handle = claim(entity.handle);
  entity.handle = handle;
  // Arc angles are wrapped once here, so every arc kept in the drawing has wrapped angles.
  if (auto* arc = std::get_if<Arc>(&entity.shape)) {
    arc->startAngle = wrapDegrees(arc->startAngle);
    arc->endAngle = wrapDegrees(arc->endAngle);
  }
  slots_.set(handle, index);
  return handle;
}

Handle Drawing::store(Entity entity) {
  const std::uint32_t index = newSlot();
  slot(index) = std::move(entity);
  try {
    return enter(index);
  } catch (...) {
    slot(index) = Entity{};
    freeSlots_.push_back(index);
    throw;
  }
}

std::uint32_t Drawing::prepare() { return newSlot(); }

Handle Drawing::place(std::uint32_t index, Handle group) {
  std::vector<Handle>* members = group == 0 ? &topLevel_ : &std::get<Group>(at(group).shape).members;
  const Handle handle = enter(index);
  members->push_back(handle);
  parents_[index] = group;
  return handle;
}

std::uint32_t Drawing::indexOf(Handle handle) const {
  const std::uint32_t* index = slots_.find(handle);
  if (index == nullptr) throw std::out_of_range("no entity with handle " + std::to_string(handle));
  return *index;
}

void Drawing::release(Handle handle) {
  const std::uint32_t index = *slots_.find(handle);
  slot(index) = Entity{};
  freeSlots_.push_back(index);
  slots_.erase(handle);
}

Handle Drawing::add(Entity entity) {
  const Handle handle = store(std::move(entity));
  topLevel_.push_back(handle);
  return handle;
}

Handle Drawing::addToGroup(Handle group, Entity entity) {
  auto* members = &std::get<Group>(at(group).shape).members;
  const Handle handle = store(std::move(entity));
  members->push_back(handle);
  parents_[indexOf(handle)] = group;
  return handle;
}

Entity& Drawing::at(Handle handle) { return slot(indexOf(handle)); }

const Entity& Drawing::at(Handle handle) const { return slot(indexOf(handle)); }

Handle Drawing::parentOf(Handle handle) const {
  // An unknown handle answers 0, the same as a top-level entity.
  const std::uint32_t* index = slots_.find(handle);
  return index == nullptr ? 0 : parents_[*index];
}

Handle Drawing::topLevelOf(Handle handle) const {
  for (Handle up = parentOf(handle); up != 0; up = parentOf(up)) handle = up;
  return handle;
}

std::vector<Handle>& Drawing::siblingsOf(Handle handle) {
  const Handle parent = parentOf(handle);
  if (parent == 0) return topLevel_;
  return std::get<Group>(at(parent).shape).members;
}

void Drawing::remove(Handle handle) {
  auto& siblings = siblingsOf(handle);
  // The subtree is removed with a stack rather than recursion, which keeps deep nesting from
  // overflowing the call stack.
  siblings.erase(std::find(siblings.begin(), siblings.end(), handle));
  std::vector<Handle> doomed{handle};
  while (!doomed.empty()) {
    const Handle h = doomed.back();
    doomed.pop_back();
    if (auto* group = std::get_if<Group>(&at(h).shape)) {
      doomed.insert(doomed.end(), group->members.begin(), group->members.end());
    }
    release(h);
  }
}

Handle Drawing::pack(const std::vector<Handle>& members, const Pen& pen, int layer) {
  std::size_t place = 0;
  for (Handle member : members) {
    auto it = std::find(topLevel_.begin(), topLevel_.end(), member);
    if (it == topLevel_.end()) {
      throw std::invalid_argument("entity " + std::to_string(member) + " is not at the top level");
    }
    // The group takes the place after its last member: with members at 1 and 4 of six, it is
    // inserted at 5 and ends at 3 once they leave.
    place = std::max(place, static_cast<std::size_t>(it - topLevel_.begin()));
  }
  const Handle group = store(Entity{0, layer, pen, Group{members, {}}});
  topLevel_.insert(topLevel_.begin() + static_cast<std::ptrdiff_t>(place) + 1, group);
  for (Handle member : members) {
    topLevel_.erase(std::find(topLevel_.begin(), topLevel_.end(), member));
    parents_[indexOf(member)] = group;
  }
  return group;
}

void Drawing::unpack(Handle group) {
  // Copied, because release clears the group's entity along with its list.
  const std::vector<Handle> members = std::get<Group>(at(group).shape).members;
  const Handle parent = parentOf(group);
  auto& siblings = siblingsOf(group);
  auto it = std::find(siblings.begin(), siblings.end(), group);
  it = siblings.erase(it);
  siblings.insert(it, members.begin(), members.end());
  for (Handle member : members) parents_[indexOf(member)] = parent;
  release(group);
}

std::vector<Handle> Drawing::allInOrder() const {
  std::vector<Handle> out;
  // Pushed in reverse so that popping visits the entities depth-first in drawing order, each group
  // before its members.
  std::vector<Handle> stack(topLevel_.rbegin(), topLevel_.rend());
  while (!stack.empty()) {
    const Handle h = stack.back();
    stack.pop_back();
    out.push_back(h);
    if (const auto* group = std::get_if<Group>(&at(h).shape)) {
      stack.insert(stack.end(), group->members.rbegin(), group->members.rend());
    }
  }
  return out;
}

double drawingScale(const Drawing& drawing) {
  // A scaleB of zero gives 1, not a division by zero.
  return drawing.scaleB == 0 ? 1.0 : static_cast<double>(drawing.scaleA) / drawing.scaleB;
}

}  // namespace cad
