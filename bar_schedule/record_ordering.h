// The two row orders of the schedule, alphabetical by mark or by a given order of
// marks, with the exchange sort's exact placement of records whose keys agree.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "bar_schedule/schedule_record.h"

namespace morvik {

inline constexpr const char* kAlphabeticalOrderText = "アルファベット順";

// One place of the given order: the mark and its detected-symbol entry (from 1).
struct DrawingOrderEntry {
  std::string text;
  std::int16_t symbolIndex = 0;
};

// The alphabetical keys, texts as UTF-16 code units so that `<` is the ordinal order.
struct AlphabeticalKey {
  std::u16string mark;
  std::u16string symbol2;
  std::int16_t number1 = 0;
  std::int16_t number2 = 0;
  friend auto operator<=>(const AlphabeticalKey&, const AlphabeticalKey&) = default;
};

// The keys of the given order: the place of the record's mark among the first m
// entries of the order (from 1), then its numbers. A record whose mark has no place
// goes after every placed one, in alphabetical order among its kind.
struct SpecifiedKey {
  std::int32_t place = 0;
  bool placed = false;
  AlphabeticalKey alphabetical;
};

AlphabeticalKey AlphabeticalKeyOf(const ScheduleRecord& record);
// `m` is the number of detected symbols: only the first m entries of the order count.
std::vector<SpecifiedKey> SpecifiedKeysOf(const std::vector<ScheduleRecord>& records,
                                          const std::vector<DrawingOrderEntry>& drawingOrder,
                                          std::size_t m);

// Whether a record with key `later` must be swapped before one with key `earlier`.
bool ComesFirst(const AlphabeticalKey& later, const AlphabeticalKey& earlier);
bool ComesFirst(const SpecifiedKey& later, const SpecifiedKey& earlier);

// Reorders the records as the exchange loop over the keys would.
void OrderAlphabetically(std::vector<ScheduleRecord>& records);
void OrderBySpecifiedOrder(std::vector<ScheduleRecord>& records,
                           const std::vector<DrawingOrderEntry>& drawingOrder, std::size_t m);

// "m,mark1,...,markm": the order text a schedule drawn in the given order stores.
std::string SpecifiedOrderText(const std::vector<DrawingOrderEntry>& drawingOrder, std::size_t m);

}  // namespace morvik
