/*
 * Implements the three pick tools that the drawing view forwards events to while a run waits. Each
 * tool turns mouse and key events into one call of its answer callback, and the touch and point
 * tools send Escape and right clicks to the give-up callback. TouchTool and PointTool recompute
 * what lies under the cursor on every move and report only a change, so the view repaints then.
 * Both look again at release time rather than trusting the hover state. SelectTool keeps its picks
 * across presses and tells a click from a window drag by the pixel distance from the press.
 */
#include "common/window/pick_tools.h"

#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "common/window/snap_marker.h"

namespace cad::window {

namespace {
// A press and release further apart than this many pixels is a window, not a click.
constexpr double kDragPixels = 4;
// How near the cursor an object snap is looked for.
constexpr double kSnapPixels = 10;
}  // namespace

// Only Escape is taken; any other key returns false so the view can handle it.
bool GiveUpTool::keyPressed(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  giveUp_();
  return true;
}

std::optional<Handle> TouchTool::near(Point at) const { return view_.entityAt(at); }

// Returns true only when the hovered entity changed, so the view repaints on a change of highlight
// and not on every move.
bool TouchTool::mouseMoved(const QMouseEvent&, Point at) {
  const std::optional<Handle> before = hovered_;
  hovered_ = near(at);
  return hovered_ != before;
}

void TouchTool::mouseReleased(const QMouseEvent& event, Point at) {
  // A right click asks to give up and then falls through to the left-button check, which returns,
  // so it never picks.
  if (event.button() == Qt::RightButton) giveUp_();
  if (event.button() != Qt::LeftButton) return;
  // The entity is looked up again at release rather than taken from hovered_, so a click with no
  // earlier move still picks what is under it.
  if (const auto entity = near(at)) {
    answer_(*entity);
  } else {
    // A miss gives no answer: only the hint changes, and the wait goes on.
    refuse_("そこには図形がありません。図形の近くをクリックしてください。");
  }
}

std::vector<Handle> TouchTool::picked() const {
  return hovered_ ? std::vector<Handle>{*hovered_} : std::vector<Handle>{};
}

const char* TouchTool::hint() const { return "図形をクリック／Esc・右クリックで中止"; }

std::optional<SnapPoint> PointTool::snapAt(Point at) const {
  const HostView* host = view_.host();
  // With snapping off, or with no host shown yet, there is no snap and the click uses the raw
  // point.
  if (!view_.snapping() || !host) return std::nullopt;
  // The radius stays constant on screen: at a zoom of 2 pixels per unit, 10 pixels search 5
  // drawing units around the cursor.
  const SnapRequest request{at, kSnapPixels / view_.transform().zoom, view_.snapKinds(),
                            host->lastPickedPoint()};
  const auto& hidden = view_.hiddenLayers();
  // Without hidden layers the host is asked unfiltered; otherwise the filter stops entities on
  // hidden layers from offering snaps.
  if (hidden.empty()) return host->snap(request);
  return host->snap(request, [&hidden](const Entity& e) { return hidden.count(e.layer) == 0; });
}

bool PointTool::mouseMoved(const QMouseEvent& event, Point at) {
  const std::optional<SnapPoint> before = snapped_;
  snapped_ = snapAt(at);
  // The second clause is reached only when both or neither have a value, and it reads before only
  // when snapped_ has one, so both do then.
  const bool changed = snapped_.has_value() != before.has_value() ||
                       (snapped_ && (snapped_->point != before->point || snapped_->kind != before->kind));
  if (!changed) return false;
  if (snapped_) {
    QToolTip::showText(event.globalPosition().toPoint(), QString::fromUtf8(snapLabel(snapped_->kind)));
  } else {
    QToolTip::hideText();
  }
  return true;
}

void PointTool::mouseReleased(const QMouseEvent& event, Point at) {
  if (event.button() == Qt::RightButton) giveUp_();
  if (event.button() != Qt::LeftButton) return;
  // The snap is computed afresh at release, so the answer matches the cursor even without a
  // preceding move; an unsnapped click answers the raw drawing point.
  const std::optional<SnapPoint> snapped = snapAt(at);
  if (snapped) QToolTip::hideText();
  answer_(snapped ? snapped->point : at);
}

void PointTool::paintOver(QPainter& painter, const ViewTransform& view) {
  // Snapping is checked again so that switching it off with F3 hides the marker before the next
  // move clears snapped_.
  if (snapped_ && view_.snapping()) paintSnapMarker(painter, view.toScreen(snapped_->point), snapped_->kind);
}

const char* PointTool::hint() const {
  return "点をクリック（F3: スナップの切替）／Esc・右クリックで中止";
}

void SelectTool::mousePressed(const QMouseEvent& event, Point at) {
  if (event.button() != Qt::LeftButton) return;
  // pressedAt_ is in pixels and only measures the drag threshold; dragFrom_ and dragTo_ are the
  // window's corners in drawing units.
  pressedAt_ = event.position();
  dragFrom_ = dragTo_ = at;
  dragging_ = false;
}

bool SelectTool::mouseMoved(const QMouseEvent& event, Point at) {
  // Moves with no left press pending are ignored, so hovering changes nothing.
  if (!pressedAt_) return false;
  const QPointF d = event.position() - *pressedAt_;
  // Once past 4 pixels the press stays a drag even if the cursor returns; a move of (3, 3) is 4.24
  // pixels and starts one.
  if (std::hypot(d.x(), d.y()) > kDragPixels) dragging_ = true;
  dragTo_ = at;
  return dragging_;
}

void SelectTool::mouseReleased(const QMouseEvent& event, Point at) {
  // A right click finishes with whatever is picked, even in the middle of a drag.
  if (event.button() == Qt::RightButton) {
    finish();
    return;
  }
  // A release with no recorded left press, or with no host, does nothing.
  if (event.button() != Qt::LeftButton || !pressedAt_ || !view_.host()) return;
  pressedAt_.reset();
  if (dragging_) {
    dragging_ = false;
    // The window can stand for itself only when it is the first thing done: no picks, no clicks,
    // no earlier window.
    bool first = picked_.empty() && !clicked_ && !onlyWindow_;
    const auto& hidden = view_.hiddenLayers();
    // The release point is the second corner, not dragTo_, which holds the last move.
    for (Handle h : view_.host()->entitiesInside(dragFrom_, at)) {
      // What is not shown is not taken, so the window no longer stands for itself.
      if (hidden.count(view_.host()->drawing().at(h).layer) != 0) {
        first = false;
        continue;
      }
      // An entity already picked is not added twice; a window never removes anything.
      if (std::find(picked_.begin(), picked_.end(), h) == picked_.end()) picked_.push_back(h);
    }
    if (first) {
      onlyWindow_ = std::pair{dragFrom_, at};
    } else {
      onlyWindow_.reset();
      // Once clicked_ is set, no later window can become the only window.
      clicked_ = true;
    }
    return;
  }
  // A click with nothing near is ignored and leaves the selection as it was.
  const auto entity = view_.entityAt(at);
  if (!entity) return;
  onlyWindow_.reset();
  clicked_ = true;
  // Clicking a picked entity again takes it out, so clicks toggle.
  const auto it = std::find(picked_.begin(), picked_.end(), *entity);
  if (it == picked_.end()) {
    picked_.push_back(*entity);
  } else {
    picked_.erase(it);
  }
}

bool SelectTool::keyPressed(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: finish(); return true;
    case Qt::Key_Escape:
      // Escape cancels with an empty answer and discards the picks.
      answer_(SelectionAnswer{SelectionAnswer::Kind::Cancelled, {}, {}, {}, {"window"}});
      return true;
    default: return false;
  }
}

void SelectTool::finish() {
  if (onlyWindow_) {
    answer_(SelectionAnswer{SelectionAnswer::Kind::Window, {}, onlyWindow_->first,
                            onlyWindow_->second, {"window"}});
  } else {
    answer_(SelectionAnswer{SelectionAnswer::Kind::Entities, picked_, {}, {}, {"window"}});
  }
}

void SelectTool::paintOver(QPainter& painter, const ViewTransform& view) {
  if (!dragging_) return;
  QPen pen(Qt::white, 1, Qt::DashLine);
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(QColor(255, 255, 255, 24));
  // normalized() lets the window be dragged in any direction; the cosmetic pen keeps the dashes
  // one pixel wide.
  painter.drawRect(QRectF(view.toScreen(dragFrom_), view.toScreen(dragTo_)).normalized());
}

const char* SelectTool::hint() const {
  return "クリックまたは窓で選択／Enter・右クリックで確定／Esc で取消";
}

}  // namespace cad::window
