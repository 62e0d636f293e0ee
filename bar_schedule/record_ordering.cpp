/*
 * Orders schedule records alphabetically by mark or by a given order of marks, reproducing the
 * exchange loop's result rather than a plain stable sort. Each order builds one key per record and
 * turns the keys into dense ranks with a comparison sort. ExchangeSortOrder then computes the
 * loop's final permutation from those ranks, and that permutation is applied in place. ComesFirst
 * is the single comparison behind the ranking, so it must stay a strict weak order.
 */
#include "bar_schedule/record_ordering.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <unordered_map>

#include "bar_schedule/exchange_order.h"
#include "bar_schedule/utf16_text.h"

namespace morvik {

namespace {

// Dense ranks of the keys (equal keys, equal ranks) from a strict weak order.
template <class Key>
std::vector<std::int32_t> RanksOf(const std::vector<Key>& keys) {
  const auto less = [](const Key& a, const Key& b) { return ComesFirst(a, b); };
  std::vector<std::int32_t> byKey(keys.size());
  std::iota(byKey.begin(), byKey.end(), 0);
  std::sort(byKey.begin(), byKey.end(), [&](std::int32_t a, std::int32_t b) {
    return less(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
  });
  std::vector<std::int32_t> ranks(keys.size());
  std::int32_t rank = 0;
  for (std::size_t k = 0; k < byKey.size(); ++k) {
    const auto index = static_cast<std::size_t>(byKey[k]);
    // Sorted neighbours get a new rank only when the earlier is strictly less, so equal keys share
    // a rank and ranks stay dense in 0..n-1 as ExchangeSortOrder requires; e.g. keys B, A, B give
    // ranks 1, 0, 1.
    if (k > 0 && less(keys[static_cast<std::size_t>(byKey[k - 1])], keys[index])) ++rank;
    ranks[index] = rank;
  }
  return ranks;
}

// Puts records[order[i]] at i for every i, in place: each cycle of the permutation
// is followed once, so a large schedule is not copied into a second list.
template <class Key>
void Reorder(std::vector<ScheduleRecord>& records, const std::vector<Key>& keys) {
  const std::vector<std::int32_t> order = ExchangeSortOrder(RanksOf(keys));
  std::vector<bool> placed(records.size(), false);
  for (std::size_t start = 0; start < records.size(); ++start) {
    if (placed[start]) continue;
    // The cycle's first record is held aside and written into the cycle's last slot, so each
    // record is moved once.
    ScheduleRecord first = std::move(records[start]);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const auto from = static_cast<std::size_t>(order[at]);
      if (from == start) break;
      if (placed[from]) throw std::logic_error("the schedule's order is not a permutation");
      records[at] = std::move(records[from]);
      at = from;
    }
    records[at] = std::move(first);
  }
}

}  // namespace

AlphabeticalKey AlphabeticalKeyOf(const ScheduleRecord& record) {
  return {ToUtf16(markKey(record)), ToUtf16(record.symbol2), record.number1, record.number2};
}

std::vector<SpecifiedKey> SpecifiedKeysOf(const std::vector<ScheduleRecord>& records,
                                          const std::vector<DrawingOrderEntry>& drawingOrder,
                                          std::size_t m) {
  // The first place of each mark among entries 1..m.
  std::unordered_map<std::string, std::int32_t> places;
  // Entries past m are ignored and emplace keeps a repeated mark's first place; records with no
  // place get searched+1, after every placed one.
  const std::size_t searched = std::min(m, drawingOrder.size());
  for (std::size_t k = 0; k < searched; ++k) {
    places.emplace(drawingOrder[k].text, static_cast<std::int32_t>(k + 1));
  }
  std::vector<SpecifiedKey> keys;
  keys.reserve(records.size());
  for (const ScheduleRecord& record : records) {
    SpecifiedKey key;
    const auto found = places.find(markKey(record));
    key.placed = found != places.end();
    key.place = key.placed ? found->second : static_cast<std::int32_t>(searched + 1);
    key.alphabetical = AlphabeticalKeyOf(record);
    keys.push_back(std::move(key));
  }
  return keys;
}

bool ComesFirst(const AlphabeticalKey& later, const AlphabeticalKey& earlier) {
  return later < earlier;
}

bool ComesFirst(const SpecifiedKey& later, const SpecifiedKey& earlier) {
  if (later.place != earlier.place) return later.place < earlier.place;
  // Unplaced records share one place and compare by the whole alphabetical key; placed ones of
  // equal place have the same mark and compare only by their numbers, so symbol2 does not order
  // them.
  if (!later.placed) return later.alphabetical < earlier.alphabetical;
  if (later.alphabetical.number1 != earlier.alphabetical.number1) {
    return later.alphabetical.number1 < earlier.alphabetical.number1;
  }
  return later.alphabetical.number2 < earlier.alphabetical.number2;
}

void OrderAlphabetically(std::vector<ScheduleRecord>& records) {
  std::vector<AlphabeticalKey> keys;
  keys.reserve(records.size());
  for (const ScheduleRecord& record : records) keys.push_back(AlphabeticalKeyOf(record));
  Reorder(records, keys);
}

void OrderBySpecifiedOrder(std::vector<ScheduleRecord>& records,
                           const std::vector<DrawingOrderEntry>& drawingOrder, std::size_t m) {
  Reorder(records, SpecifiedKeysOf(records, drawingOrder, m));
}

std::string SpecifiedOrderText(const std::vector<DrawingOrderEntry>& drawingOrder, std::size_t m) {
  // e.g. m 3 with entries A, B, C, D gives "3,A,B,C".
  std::string text = std::to_string(m);
  for (std::size_t k = 0; k < m && k < drawingOrder.size(); ++k) text += "," + drawingOrder[k].text;
  return text;
}

}  // namespace morvik
