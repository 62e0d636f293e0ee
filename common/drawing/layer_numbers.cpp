/*
 * Fills missing layer numbers in three passes over one shared set of taken numbers: the name "0",
 * then the four standard name patterns, then the lowest free numbers.
 */
#include "common/drawing/layer_numbers.h"

#include <set>
#include <utility>

namespace cad {

void numberForeignLayers(const std::vector<std::string>& names,
                         std::vector<std::optional<int>>& numbers) {
  numbers.resize(names.size());
  std::set<int> taken;
  for (const std::optional<int>& number : numbers) {
    if (number) taken.insert(*number);
  }
  auto give = [&](std::size_t i, int number) {
    numbers[i] = number;
    taken.insert(number);
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the first unnumbered "0" gets 0; once given, 0 is taken.
    if (!numbers[i] && names[i] == "0" && taken.count(0) == 0) give(i, 0);
  }
  const std::pair<int, const char*> slots[] = {
      {6010, "D-MTR-FRAM"}, {6510, "D-MTR-TXT"}, {4500, "D-STR-DIM"}, {6000, "D-MTR"}};
  for (const auto& [slot, part] : slots) {
    if (taken.count(slot) != 0) continue;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!numbers[i] && names[i].find(part) != std::string::npos) {
        give(i, slot);
        break;
      }
    }
  }
  // next never goes back, as taken only grows: with 1 and 3 taken, the next two layers get 2 and
  // 4.
  int next = 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (numbers[i]) continue;
    while (taken.count(next) != 0) ++next;
    give(i, next);
  }
}

}  // namespace cad
