// The plain exchange loop, as the schedule's order is defined: kept as the reference
// that the fast ExchangeSortOrder is checked and measured against.
#pragma once

#include <utility>
#include <vector>

namespace morvik {

// For i from the first to the next-to-last item, for every later j: swap items i and
// j when comesFirst(item j, item i). n(n-1)/2 comparisons.
template <class T, class ComesFirst>
void ExchangeSortReference(std::vector<T>& items, ComesFirst comesFirst) {
  const std::size_t n = items.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (comesFirst(items[j], items[i])) std::swap(items[i], items[j]);
    }
  }
}

}  // namespace morvik
