// An allocator for the large blocks of a drawing (its chunks of entities, its tables by
// handle): a block of
// a megabyte or more is placed on a huge-page boundary and the kernel is asked to back
// it with huge pages, so that filling a drawing of millions of entities costs hundreds
// of page faults instead of hundreds of thousands. Smaller blocks (a small drawing's
// first chunk) take ordinary memory.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace cad {

template <class T>
class HugePageAllocator {
 public:
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (bytes < kLarge) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block == nullptr) throw std::bad_alloc();
    ::madvise(block, rounded, MADV_HUGEPAGE);  // a hint: without huge pages it works all the same
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t count) noexcept {
    if (count * sizeof(T) < kLarge) {
      ::operator delete(block);
    } else {
      std::free(block);
    }
  }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kLarge = std::size_t{1} << 20;
};

// A list that grows with the drawing (one item per entity or handle): its large blocks
// on huge pages too.
template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace cad
