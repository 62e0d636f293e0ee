// Touch picks, point picks and temporary point marks.
#include <algorithm>
#include <limits>

#include "common/host/drawing_host.h"
#include "common/host/entity_geometry.h"
#include "common/numbers/number_format.h"

namespace cad {

namespace {
std::string pointText(Point p) {
  return "(" + FormatGeneral(p.x) + ", " + FormatGeneral(p.y) + ")";
}
}  // namespace

Handle DrawingHost::topLevelFromUser(Handle handle, const AnswerSource& source) const {
  if (!drawing_.contains(handle)) {
    throw ScriptMismatch(source.where, "no entity with handle " + std::to_string(handle));
  }
  return drawing_.topLevelOf(handle);
}

// The top-level entity nearest to the touched point, within the pick tolerance;
// on a tie the earlier one in drawing order.
Handle DrawingHost::pickNearest(const TouchAnswer& answer) const {
  const double tolerance = kPickTolerancePaperMm * drawingScale(drawing_);
  Handle best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (Handle handle : drawing_.topLevel()) {
    const double d = distanceTo(drawing_, handle, answer.point);
    if (d <= tolerance && d < bestDistance) {
      best = handle;
      bestDistance = d;
    }
  }
  if (best == 0) {
    throw ScriptMismatch(answer.source.where, "no entity within " + FormatGeneral(tolerance) +
                                                  " of " + pointText(answer.point));
  }
  return best;
}

Position DrawingHost::gettouchprimitive() {
  const TouchAnswer answer = user_.touch();
  const Handle touched =
      answer.handle ? topLevelFromUser(*answer.handle, answer.source) : pickNearest(answer);
  if (std::find(selection_.begin(), selection_.end(), touched) == selection_.end()) {
    selection_.push_back(touched);
  }
  return positionOf(touched);
}

// The scripted user answers at once, so arming only forgets the previous answer.
void DrawingHost::clearcursorpoint() { cursorPoint_.reset(); }

std::int16_t DrawingHost::getcursorpoint(double& x, double& y, bool /*flag*/) {
  if (!cursorPoint_) cursorPoint_ = user_.point().point;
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
