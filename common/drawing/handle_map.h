// A table from handles to small values (a place in a store, a position, a rank),
// sized by the number of handles in it, never by their values: handles of a file may
// lie anywhere from 1 to the largest. Open addressing in one array, so that a drawing
// of a million entities takes one allocation instead of a million nodes.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/drawing/entity.h"

namespace cad {

template <class Value>
class HandleMap {
 public:
  // The value of `handle`, or nullptr.
  const Value* find(Handle handle) const {
    const std::size_t i = indexOf(handle);
    return i == kNowhere ? nullptr : &slots_[i].value;
  }
  Value* find(Handle handle) {
    const std::size_t i = indexOf(handle);
    return i == kNowhere ? nullptr : &slots_[i].value;
  }
  bool contains(Handle handle) const { return indexOf(handle) != kNowhere; }

  // Sets the value of `handle` (a positive handle), adding it when new.
  void set(Handle handle, Value value) {
    if (Value* there = find(handle)) {
      *there = value;
      return;
    }
    if ((used_ + 1) * 4 > slots_.size() * 3) grow(size_ + 1);
    std::size_t i = home(handle);
    while (slots_[i].key != kEmpty && slots_[i].key != kRemoved) i = (i + 1) & mask();
    if (slots_[i].key == kEmpty) ++used_;
    slots_[i] = Slot{handle, value};
    ++size_;
  }

  // Removes `handle`; says whether it was there.
  bool erase(Handle handle) {
    const std::size_t i = indexOf(handle);
    if (i == kNowhere) return false;
    slots_[i].key = kRemoved;
    --size_;
    return true;
  }

  std::size_t size() const { return size_; }
  void clear() {
    slots_.clear();
    size_ = used_ = 0;
  }
  // Makes room for `count` handles, so that adding them moves nothing.
  void reserve(std::size_t count) {
    if (count * 4 > slots_.size() * 3) grow(count);
  }

 private:
  static constexpr Handle kEmpty = 0;     // handles are positive
  static constexpr Handle kRemoved = -1;  // keeps a chain of probes going
  static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

  struct Slot {
    Handle key = kEmpty;
    Value value{};
  };

  std::size_t mask() const { return slots_.size() - 1; }
  // The slot of `handle`, or kNowhere. At most three quarters of the slots are ever
  // taken, so a probe always meets an empty one.
  std::size_t indexOf(Handle handle) const {
    if (size_ == 0 || handle <= 0) return kNowhere;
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
    while (capacity * 3 < std::max(count, size_) * 4 + 4) {
      capacity *= 2;
      ++bits;
    }
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64 - bits;
    size_ = used_ = 0;
    for (const Slot& slot : old) {
      if (slot.key > 0) set(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;  // handles in the table
  std::size_t used_ = 0;  // slots not empty: handles and removed ones
  int shift_ = 60;
};

}  // namespace cad
