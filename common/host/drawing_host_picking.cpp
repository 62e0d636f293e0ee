// Touch picks, point picks and temporary point marks.
#include <algorithm>

#include "common/drawing/number_bounds.h"
#include "common/host/drawing_host.h"
#include "common/numbers/number_format.h"

namespace cad {

namespace {
std::string pointText(Point p) {
  return "(" + formatGeneral(p.x) + ", " + formatGeneral(p.y) + ")";
}
}  // namespace

std::optional<Handle> DrawingHost::touched(const TouchAnswer& answer, std::string& why) const {
  if (!answer.handle) {
    const auto nearest = pickNearest(answer);
    if (!nearest) {
      why = "no entity within " +
            formatGeneral(pickTolerance()) + " of " +
            pointText(answer.point);
    }
    return nearest;
  }
  if (!drawing_.contains(*answer.handle)) {
    why = "no entity with handle " + std::to_string(*answer.handle);
    return std::nullopt;
  }
  return drawing_.topLevelOf(*answer.handle);
}

// The top-level entity nearest to the touched point, within the pick tolerance;
// on a tie the earlier one in drawing order.
std::optional<Handle> DrawingHost::pickNearest(const TouchAnswer& answer) const {
  return pickIndex_.nearest(answer.point, pickTolerance());
}

double DrawingHost::pickTolerance() const { return kPickTolerancePaperMm * drawingScale(drawing_); }

std::optional<SnapPoint> DrawingHost::snap(const SnapRequest& request, const SnapFilter& takes) const {
  const double a = request.aperture;
  const std::vector<Handle> near =
      pickIndex_.meeting({request.at.x - a, request.at.y - a}, {request.at.x + a, request.at.y + a});
  return snapAmong(drawing_, near, request, takes);
}

Position DrawingHost::gettouchprimitive() {
  for (;;) {
    const TouchAnswer answer = user_.touch();
    std::string why;
    if (const auto entity = touched(answer, why)) {
      if (std::find(selection_.begin(), selection_.end(), *entity) == selection_.end()) {
        selection_.push_back(*entity);
      }
      return positionOf(*entity);
    }
    user_.refuse(answer.source, why);
  }
}

// The scripted user answers at once, so arming only forgets the previous answer.
void DrawingHost::clearcursorpoint() { cursorPoint_.reset(); }

std::int16_t DrawingHost::getcursorpoint(double& x, double& y, bool /*flag*/) {
  // A point the drawing cannot hold is the user's slip, not the program's: asked again
  // (a script stops at its line), before any program draws at it.
  while (!cursorPoint_) {
    const PointAnswer answer = user_.point();
    if (withinDrawingBounds(answer.point)) {
      cursorPoint_ = answer.point;
      lastPoint_ = cursorPoint_;
    } else {
      user_.refuse(answer.source, "the point " + pointText(answer.point) +
                                      " lies beyond the drawing's bounds (x and y within ±1e12)");
    }
  }
  x = cursorPoint_->x;
  y = cursorPoint_->y;
  return 1;
}

void DrawingHost::cancelcursorpoint() { cursorPoint_.reset(); }

void DrawingHost::addpointmark(std::int16_t kind, double x, double y) {
  pointMarks_.push_back({kind, {x, y}});
  user_.note("point mark at " + pointText({x, y}));
}

void DrawingHost::removeallpointmark() {
  pointMarks_.clear();
  user_.note("point marks removed");
}

}  // namespace cad
