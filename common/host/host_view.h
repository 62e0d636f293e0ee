// What a user side that shows the drawing sees of the host while a program runs: the
// drawing, the entities shown selected, the temporary marks, and the host's picking.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/host/object_snap.h"

namespace cad {

// A temporary mark shown to the user; kept by the host, never saved in the drawing.
struct PointMark {
  std::int16_t kind = 0;
  Point at;
};

class HostView {
 public:
  virtual ~HostView() = default;
  virtual const Drawing& drawing() const = 0;
  // The entities shown selected (touched, selected or marked with selectat), in order.
  virtual const std::vector<Handle>& selection() const = 0;
  virtual const std::vector<PointMark>& pointMarks() const = 0;
  // Goes up whenever an entity is added, changed or removed, so that a view knows
  // when what it drew is out of date.
  virtual std::uint64_t revision() const = 0;
  // The top-level entity nearest to `p` within `tolerance` drawing units, as a touch
  // pick by a point finds it (a group when one of its members is nearest).
  virtual std::optional<Handle> entityNear(Point p, double tolerance) const = 0;
  // The top-level entities lying wholly inside the window, in drawing order, as a
  // window selection takes them.
  virtual std::vector<Handle> entitiesInside(Point corner1, Point corner2) const = 0;
  // The top-level entities whose bounds meet the box [low, high], in drawing order:
  // what a view of that box paints.
  virtual std::vector<Handle> entitiesMeeting(Point low, Point high) const = 0;
  // The object snap a point pick near `request.at` takes, among the entities `takes`
  // lets in (all when empty); see snapAmong.
  virtual std::optional<SnapPoint> snap(const SnapRequest& request,
                                        const SnapFilter& takes = {}) const = 0;
  // The point the last point pick of this run was answered with, from which a
  // perpendicular snap drops; nothing before the first.
  virtual std::optional<Point> lastPickedPoint() const = 0;
  // How near a touch by a point must come to an entity, in drawing units; a script's
  // snap looks this far.
  virtual double pickTolerance() const = 0;
};

}  // namespace cad
