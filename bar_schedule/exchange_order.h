// The row order of the schedule's exchange sort, computed fast from integer key
// ranks. The sort is: for i from the first to the next-to-last element, for every
// later j, swap elements i and j when j's key is smaller. Elements with equal keys
// are never swapped with each other, yet their final order follows from the loop;
// ExchangeSortOrder gives exactly that order in O(n log n).
#pragma once

#include <cstdint>
#include <vector>

namespace morvik {

// `ranks[k]` is the key of element k as a rank (equal keys, equal ranks; a smaller
// rank comes first), ranks in 0..n-1. Returns the element indices in the order the
// exchange loop leaves them.
std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::int32_t>& ranks);

}  // namespace morvik
