#include "bar_schedule/exchange_order.h"

#include <stdexcept>
#include <string>

namespace morvik {

namespace {

// Counts over 0..n-1 with prefix sums and "k-th occupied slot" in O(log n).
class CountTree {
 public:
  explicit CountTree(std::size_t n, bool full = false) : tree_(n + 1, 0) {
    if (!full) return;
    for (std::size_t i = 1; i <= n; ++i) tree_[i] = static_cast<std::int32_t>(i & (~i + 1));
  }

  void add(std::size_t index, std::int32_t delta) {
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }

  // The sum over [0, count).
  std::int32_t prefix(std::size_t count) const {
    std::int32_t sum = 0;
    for (std::size_t i = count; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

  // The index of the k-th (from 1) slot holding a count, all counts being 0 or 1.
  std::size_t kth(std::int32_t k) const {
    std::size_t at = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (at + step < tree_.size() && tree_[at + step] < k) {
        at += step;
        k -= tree_[at];
      }
    }
    return at;
  }

 private:
  std::vector<std::int32_t> tree_;
};

// The final order of the elements of one key, found at positions `members` (in
// position order); smallerBefore[p] counts the smaller keys before position p and
// `smallerTotal` all smaller keys.
//
// Why this is the exchange loop: seen through one key K, every element is smaller
// (S), equal (E) or larger; step i of the loop leaves the smallest remaining key at i
// and moves the elements of the chain of ever smaller keys one link on. Each step
// while an S remains removes the first remaining S; if an E comes before it, the first
// E is the chain link of key K and moves into that S's place, behind the other Es
// before it. So the Es before the first S form a block that, per S, turns by one
// (first to last) and then takes in the Es up to the next S. After the last S nothing
// reorders them. The turns between two takes are counted at once, on a ring with a
// cut; the ring insertions are placed afterwards from the last to the first.
void ArrangeOneKey(const std::vector<std::int32_t>& members,
                   const std::vector<std::int32_t>& smallerBefore, std::int32_t smallerTotal,
                   std::vector<std::int32_t>& out) {
  const std::size_t count = members.size();
  std::vector<std::int32_t> insertAt(count);
  std::int64_t cut = 0;
  std::int64_t size = 0;
  std::int32_t smallerSoFar = 0;
  for (std::size_t j = 0; j < count; ++j) {
    const std::int32_t turns = smallerBefore[static_cast<std::size_t>(members[j])] - smallerSoFar;
    smallerSoFar += turns;
    if (size > 0) cut = (cut + turns) % size;
    insertAt[j] = static_cast<std::int32_t>(cut);
    ++cut;
    ++size;
  }
  cut = (cut + (smallerTotal - smallerSoFar)) % size;

  CountTree freeSlots(count, true);
  std::vector<std::int32_t> ring(count);
  for (std::size_t j = count; j-- > 0;) {
    const std::size_t slot = freeSlots.kth(insertAt[j] + 1);
    ring[slot] = members[j];
    freeSlots.add(slot, -1);
  }
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(ring[(static_cast<std::size_t>(cut) + i) % count]);
  }
}

}  // namespace

std::vector<std::int32_t> ExchangeSortOrder(const std::vector<std::int32_t>& ranks) {
  const std::size_t n = ranks.size();
  for (std::int32_t rank : ranks) {
    if (rank < 0 || static_cast<std::size_t>(rank) >= n) {
      throw std::invalid_argument("ExchangeSortOrder: rank " + std::to_string(rank) +
                                  " outside 0.." + std::to_string(n) + "-1");
    }
  }

  std::vector<std::int32_t> smallerBefore(n);
  CountTree seen(n);
  for (std::size_t p = 0; p < n; ++p) {
    const auto rank = static_cast<std::size_t>(ranks[p]);
    smallerBefore[p] = seen.prefix(rank);
    seen.add(rank, 1);
  }

  // The positions of each rank in position order (a counting sort); start[r] is also
  // the number of smaller keys.
  std::vector<std::int32_t> start(n + 1, 0);
  for (std::int32_t rank : ranks) ++start[static_cast<std::size_t>(rank) + 1];
  for (std::size_t r = 0; r < n; ++r) start[r + 1] += start[r];
  std::vector<std::int32_t> byRank(n);
  std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t p = 0; p < n; ++p) {
    byRank[static_cast<std::size_t>(fill[static_cast<std::size_t>(ranks[p])]++)] =
        static_cast<std::int32_t>(p);
  }

  std::vector<std::int32_t> order;
  order.reserve(n);
  std::vector<std::int32_t> members;
  for (std::size_t r = 0; r < n; ++r) {
    const auto first = static_cast<std::size_t>(start[r]);
    const auto last = static_cast<std::size_t>(start[r + 1]);
    if (last - first == 1) {
      order.push_back(byRank[first]);
    } else if (last - first > 1) {
      members.assign(byRank.begin() + static_cast<std::ptrdiff_t>(first),
                     byRank.begin() + static_cast<std::ptrdiff_t>(last));
      ArrangeOneKey(members, smallerBefore, start[r], order);
    }
  }
  return order;
}

}  // namespace morvik
