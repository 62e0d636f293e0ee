/*
 * Compares each count tag of an LWPOLYLINE, SPLINE, LEADER or HATCH record with the number of data
 * tags it counts, and lists those that disagree. countFixes builds a Counter over the record's own
 * tags, which end at the first extended data or sub-record. It then checks fixed pairs of count
 * code and data code or, for a HATCH, walks the boundary paths. Each disagreement becomes a
 * CountFix holding the declared value (-1 when unreadable) and the actual one.
 */
#include "common/files/dxf/dxf_counts.h"

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace cad::dxf {

namespace {

// Only leading spaces and trailing spaces or CRs are trimmed. Any other stray character, an empty
// value or an overflow gives nullopt: " 12\r" reads as 12, but "12a" reads as nothing.
std::optional<std::int64_t> integerOf(const Tag& tag) {
  std::string_view text = tag.value;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class Counter {
 public:
  explicit Counter(const std::vector<Tag>& tags) : tags_(tags) {
    // The entity's own tags: up to its extended data or the next sub-record.
    end_ = tags.size();
    // Starts at 1 so that the record's own leading 0 tag does not end the range.
    for (std::size_t i = 1; i < tags.size(); ++i) {
      if (tags[i].code == 0 || tags[i].code == 1001) {
        end_ = i;
        break;
      }
    }
  }

  // Checks the count tag at `at` against `actual`.
  void check(std::size_t at, std::int64_t actual) {
    // A count tag at or past the end means find() found none, and then no fix is added.
    if (at >= end_) return;
    const auto declared = integerOf(tags_[at]);
    if (!declared || *declared != actual) fixes_.push_back({at, declared.value_or(-1), actual});
  }
  std::size_t find(int code, std::size_t from = 1) const {
    for (std::size_t i = from; i < end_; ++i) {
      if (tags_[i].code == code) return i;
    }
    return end_;
  }
  std::int64_t count(int code, std::size_t from = 1, std::size_t to = SIZE_MAX) const {
    std::int64_t n = 0;
    for (std::size_t i = from; i < end_ && i < to; ++i) n += tags_[i].code == code ? 1 : 0;
    return n;
  }
  // The first tag at or after `from` with one of the codes, or the end.
  std::size_t until(std::size_t from, std::initializer_list<int> codes) const {
    for (std::size_t i = from; i < end_; ++i) {
      for (int code : codes) {
        if (tags_[i].code == code) return i;
      }
    }
    return end_;
  }

  void hatch() {
    const std::size_t paths = find(91);
    if (paths == end_) return;
    // The hatch style tag (75) closes the paths, so paths are counted as the 92 flag tags before
    // it.
    const std::size_t style = until(paths + 1, {75});
    check(paths, count(92, paths + 1, style));
    for (std::size_t at = until(paths + 1, {92}); at < style;) {
      const auto flags = integerOf(tags_[at]);
      const std::size_t number = until(at + 1, {93, 92});
      // Each path is its 92 flags followed by its 93 count. An unreadable flag, or a missing or
      // late 93, stops the walk, and no later path is checked.
      if (!flags || number >= style || tags_[number].code != 93) return;
      // Flag bit 2 marks a polyline path: flags 2 or 7 take this branch, while flags 0 or 1 take
      // the edge branch.
      if ((*flags & 2) != 0) {
        // A polyline path: its vertices up to the path's source objects (97).
        const std::size_t stop = until(number + 1, {97, 92, 75});
        check(number, count(10, number + 1, stop));
        at = until(stop, {92, 75});
      } else {
        // An edge path: one 72 per edge. Spline edges have counts of their own
        // (one of them 97) and are left as they are.
        std::int64_t edges = 0;
        std::size_t i = number + 1;
        for (; i < style && tags_[i].code != 97 && tags_[i].code != 92; ++i) {
          if (tags_[i].code != 72) continue;
          // A spline edge (type 4) or an unreadable edge type ends the whole walk. That path, the
          // later paths and the seed count are then all left unchecked.
          if (integerOf(tags_[i]).value_or(4) == 4) return;
          ++edges;
        }
        check(number, edges);
        at = until(i, {92, 75});
      }
    }
    // The seed count (98) is searched after the style. It is compared with every 10 tag after it,
    // up to the end of the record's own tags.
    const std::size_t seeds = find(98, style);
    if (seeds != end_) check(seeds, count(10, seeds + 1));
  }

  std::vector<CountFix> fixes_;

 private:
  const std::vector<Tag>& tags_;
  std::size_t end_ = 0;
};

}  // namespace

bool hasCounts(std::string_view type) {
  return type == "LWPOLYLINE" || type == "SPLINE" || type == "LEADER" || type == "HATCH";
}

std::vector<CountFix> countFixes(const std::vector<Tag>& tags) {
  // Only a record that opens with its 0 tag is checked; anything else gives no fixes.
  if (tags.empty() || tags.front().code != 0) return {};
  Counter c(tags);
  const std::string_view type = tags.front().value;
  // When the count code is absent, find() returns the end and check() does nothing.
  auto simple = [&c](int countCode, int dataCode) {
    const std::size_t at = c.find(countCode);
    c.check(at, c.count(dataCode));
  };
  if (type == "LWPOLYLINE") {
    simple(90, 10);
  } else if (type == "SPLINE") {
    simple(72, 40);
    simple(73, 10);
    simple(74, 11);
  } else if (type == "LEADER") {
    simple(76, 10);
  } else if (type == "HATCH") {
    c.hatch();
  }
  return c.fixes_;
}

}  // namespace cad::dxf
