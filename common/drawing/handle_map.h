// A table from handles to small values (a place in a store, a position, a rank),
// sized by the number of handles in it, never by their values: handles of a file may
// lie anywhere from 1 to the largest. Handles that come one after another (a file's
// 1, 2, 3 ..., the next handle a program's new entity takes) go to a plain list from
// the first of them, so that finding one is an index, not a probe; any other handle
// goes to a hash table with open addressing in one array. A drawing of a million
// entities thus takes a few allocations instead of a million nodes, and one handle far
// from the others costs one slot, not the distance.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/drawing/entity.h"
#include "common/drawing/huge_page_allocator.h"

namespace cad {

template <class Value>
class HandleMap {
 public:
  // The value of `handle`, or nullptr.
  const Value* find(Handle handle) const {
    if (const std::size_t d = denseIndex(handle); d != kNowhere) {
      return dense_[d].present ? &dense_[d].value : nullptr;
    }
    const std::size_t i = indexOf(handle);
    return i == kNowhere ? nullptr : &slots_[i].value;
  }
  Value* find(Handle handle) { return const_cast<Value*>(std::as_const(*this).find(handle)); }
  bool contains(Handle handle) const { return find(handle) != nullptr; }

  // Sets the value of `handle` (a positive handle), adding it when new.
  void set(Handle handle, Value value) {
    if (Value* there = find(handle)) {
      *there = value;
      return;
    }
    if (const std::size_t d = denseIndex(handle); d != kNowhere) {
      dense_[d] = Dense{value, true};
      ++size_;
      return;
    }
    if (dense_.empty() || static_cast<std::int64_t>(handle) == denseBase_ + static_cast<std::int64_t>(dense_.size())) {
      if (dense_.empty()) denseBase_ = handle;
      dense_.push_back(Dense{value, true});
      ++size_;
      return;
    }
    hashIn(handle, value);
    ++size_;
    // A run of handles one after another that outgrows the list becomes the list: a
    // program's new entities after those of the file it read, say. Each move costs at
    // most twice the run, so adding stays constant time on average.
    const bool continues = runLength_ > 0 && static_cast<std::int64_t>(handle) ==
                                                 static_cast<std::int64_t>(runStart_) + static_cast<std::int64_t>(runLength_);
    runLength_ = continues ? runLength_ + 1 : 1;
    if (runLength_ == 1) runStart_ = handle;
    if (runLength_ >= 64 && runLength_ > dense_.size()) makeRunTheList();
  }

  // Removes `handle`; says whether it was there.
  bool erase(Handle handle) {
    if (const std::size_t d = denseIndex(handle); d != kNowhere) {
      if (!dense_[d].present) return false;
      dense_[d].present = false;
      --size_;
      return true;
    }
    const std::size_t i = indexOf(handle);
    if (i == kNowhere) return false;
    slots_[i].key = kRemoved;
    --hashed_;
    --size_;
    return true;
  }

  std::size_t size() const { return size_; }
  void clear() {
    slots_.clear();
    dense_.clear();
    size_ = used_ = hashed_ = runLength_ = 0;
  }
  // Makes room for `count` handles that come one after another, so that adding them
  // moves nothing.
  void reserve(std::size_t count) { dense_.reserve(count); }

 private:
  static constexpr Handle kEmpty = 0;     // handles are positive
  static constexpr Handle kRemoved = -1;  // keeps a chain of probes going
  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

  struct Slot {
    Handle key = kEmpty;
    Value value{};
  };
  struct Dense {
    Value value{};
    bool present = false;
  };

  void hashIn(Handle handle, Value value) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow(hashed_ + 1);
    std::size_t i = home(handle);
    while (slots_[i].key != kEmpty && slots_[i].key != kRemoved) i = (i + 1) & mask();
    if (slots_[i].key == kEmpty) ++used_;
    slots_[i] = Slot{handle, value};
    lowestHashed_ = hashed_ == 0 ? handle : std::min(lowestHashed_, handle);
    highestHashed_ = hashed_ == 0 ? handle : std::max(highestHashed_, handle);
    ++hashed_;
  }

  void makeRunTheList() {
    HugePageVector<Dense> old = std::move(dense_);
    const std::int64_t oldBase = denseBase_;
    dense_.clear();
    dense_.reserve(runLength_ * 2);
    denseBase_ = runStart_;
    for (std::int64_t h = runStart_; h < runStart_ + static_cast<std::int64_t>(runLength_); ++h) {
      const std::size_t i = indexOf(static_cast<Handle>(h));
      if (i == kNowhere) {  // taken out again since
        dense_.push_back(Dense{});
        continue;
      }
      dense_.push_back(Dense{slots_[i].value, true});
      slots_[i].key = kRemoved;
      --hashed_;
    }
    for (std::size_t k = 0; k < old.size(); ++k) {
      if (old[k].present) hashIn(static_cast<Handle>(oldBase + static_cast<std::int64_t>(k)), old[k].value);
    }
    runLength_ = 0;
  }

  // The place of `handle` in the list of handles that came one after another, or
  // kNowhere when it lies outside that run.
  std::size_t denseIndex(Handle handle) const {
    const std::int64_t offset = static_cast<std::int64_t>(handle) - denseBase_;
    return offset >= 0 && offset < static_cast<std::int64_t>(dense_.size()) ? static_cast<std::size_t>(offset)
                                                                              : kNowhere;
  }

  std::size_t mask() const { return slots_.size() - 1; }
  // The slot of `handle`, or kNowhere. At most three quarters of the slots are ever
  // taken, so a probe always meets an empty one.
  std::size_t indexOf(Handle handle) const {
    // Outside the hashed handles' span nothing need be probed: the next new handle of
    // a drawing lies above every one so far.
    if (hashed_ == 0 || handle < lowestHashed_ || handle > highestHashed_) return kNowhere;
    for (std::size_t i = home(handle);; i = (i + 1) & mask()) {
      if (slots_[i].key == handle) return i;
      if (slots_[i].key == kEmpty) return kNowhere;
    }
  }
  // Fibonacci hashing spreads handles that follow each other, or share low bits.
  std::size_t home(Handle handle) const {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(handle)) *
                                     0x9E3779B97F4A7C15ULL) >> shift_);
  }

  // Rebuilds the table with room for `count` handles (and removed slots dropped).
  void grow(std::size_t count) {
    std::size_t capacity = 16;
    int bits = 4;
    while (capacity * 3 < std::max(count, hashed_) * 4 + 4) {
      capacity *= 2;
      ++bits;
    }
    HugePageVector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - bits;
    used_ = 0;
    for (const Slot& slot : old) {
      if (slot.key <= 0) continue;
      std::size_t i = home(slot.key);
      while (slots_[i].key != kEmpty) i = (i + 1) & mask();
      slots_[i] = slot;
      ++used_;
    }
  }

  HugePageVector<Dense> dense_;
  std::int64_t denseBase_ = 0;  // the handle of dense_[0]
  HugePageVector<Slot> slots_;
  std::size_t size_ = 0;    // handles in the map
  std::size_t hashed_ = 0;  // of them in the hash table
  Handle lowestHashed_ = 0;   // the span of the handles hashed since the table was
  Handle highestHashed_ = 0;  // last empty (it may have grown wider than they are now)
  std::size_t used_ = 0;    // slots not empty: handles and removed ones
  // The handles most lately hashed one after another: from runStart_, runLength_ many.
  Handle runStart_ = 0;
  std::size_t runLength_ = 0;
  int shift_ = 60;
};

}  // namespace cad
