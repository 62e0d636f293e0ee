// Object snaps for point picks: the end point, midpoint, intersection, centre, nearest
// point or perpendicular foot of the lines, arcs, circles and polylines near a point.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/drawing.h"

namespace cad {

enum class SnapKind : std::uint8_t {
  kEnd,
  kMid,
  kIntersection,
  kCentre,
  kNearest,
  kPerpendicular,
};

inline constexpr SnapKind kAllSnapKinds[] = {SnapKind::kEnd,     SnapKind::kMid,
                                             SnapKind::kIntersection, SnapKind::kCentre,
                                             SnapKind::kNearest, SnapKind::kPerpendicular};

// The word a script writes after `snap`: end, mid, int, cen, near, per.
const char* snapWord(SnapKind kind);
// The kind a script's word names; nothing for any other word.
std::optional<SnapKind> snapKindNamed(std::string_view word);
// "end|mid|int|cen|near|per".
std::string snapWordList();
// What a person reads beside the marker: 端点, 中点, 交点, 中心, 近接点, 垂線.
const char* snapLabel(SnapKind kind);

// A set of snap kinds.
class SnapKinds {
 public:
  SnapKinds() = default;
  SnapKinds(std::initializer_list<SnapKind> kinds) {
    for (SnapKind kind : kinds) set(kind, true);
  }
  bool has(SnapKind kind) const { return (bits_ & bit(kind)) != 0; }
  void set(SnapKind kind, bool on) { bits_ = on ? bits_ | bit(kind) : bits_ & ~bit(kind); }
  bool empty() const { return bits_ == 0; }
  friend bool operator==(const SnapKinds&, const SnapKinds&) = default;

 private:
  static std::uint8_t bit(SnapKind kind) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
  }
  std::uint8_t bits_ = 0;
};

// What is asked: a snap of one of `kinds` within `aperture` drawing units of `at`;
// perpendicular feet are dropped from `from` (no perpendicular snap without it).
struct SnapRequest {
  Point at;
  double aperture = 0;
  SnapKinds kinds;
  std::optional<Point> from;
};

struct SnapPoint {
  Point point;
  SnapKind kind = SnapKind::kEnd;
};

// Which entities take part (a hidden layer's do not); all when empty.
using SnapFilter = std::function<bool(const Entity&)>;

// The snap among the top-level entities `near` (and the members of their groups), in
// drawing order. Lines, arcs, circles and polylines give snaps; other kinds none.
// A plain polyline's vertices are end points and its segments' middles midpoints; a
// smoothed polyline (kind 2) has its two ends and the middle of its length. A centre
// is taken when the arc or circle passes within the aperture, or its centre lies there.
// Of several, the nearest to `at` wins, a point near `at` (end, intersection, middle,
// centre, foot) before a centre found by its curve, and that before a nearest point;
// on a tie the kinds rank in that order, then the earlier entity.
std::optional<SnapPoint> snapAmong(const Drawing& drawing, const std::vector<Handle>& near,
                                   const SnapRequest& request, const SnapFilter& takes = {});

// Why `request` found nothing, for a script's message: "no end point within 3 of (1, 2)".
std::string snapMissed(const SnapRequest& request);

}  // namespace cad
