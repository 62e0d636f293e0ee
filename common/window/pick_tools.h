// The view tools of the three picks: touch an entity, indicate a point, select
// entities by clicks and windows.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/host/user_side.h"
#include "common/window/drawing_view.h"

namespace cad::window {

// A touch or point pick has no answer that cancels it: Escape or a right click asks the
// person whether to end the run instead (`giveUp`).
class GiveUpTool : public ViewTool {
 public:
  explicit GiveUpTool(std::function<void()> giveUp) : giveUp_(std::move(giveUp)) {}
  bool keyPressed(const QKeyEvent& event) override;

 protected:
  std::function<void()> giveUp_;
};

// A click near an entity touches it (the top-level group when a member is nearest);
// the entity under the cursor is shown before the click.
class TouchTool : public GiveUpTool {
 public:
  TouchTool(const DrawingView& view, std::function<void(Handle)> answer,
            std::function<void(const std::string&)> refuse, std::function<void()> giveUp)
      : GiveUpTool(std::move(giveUp)), view_(view), answer_(std::move(answer)), refuse_(std::move(refuse)) {}
  bool mouseMoved(const QMouseEvent& event, Point at) override;
  void mouseReleased(const QMouseEvent& event, Point at) override;
  std::vector<Handle> picked() const override;
  const char* hint() const override;

 private:
  std::optional<Handle> near(Point at) const;

  const DrawingView& view_;
  std::function<void(Handle)> answer_;
  std::function<void(const std::string&)> refuse_;
  std::optional<Handle> hovered_;
};

// A left click indicates the point. With the view's snapping on, a click near an end
// point, a midpoint ... takes that point instead; the snap is shown by its marker and
// named in a tooltip while the cursor moves.
class PointTool : public GiveUpTool {
 public:
  PointTool(const DrawingView& view, std::function<void(Point)> answer, std::function<void()> giveUp)
      : GiveUpTool(std::move(giveUp)), view_(view), answer_(std::move(answer)) {}
  bool mouseMoved(const QMouseEvent& event, Point at) override;
  void mouseReleased(const QMouseEvent& event, Point at) override;
  void paintOver(QPainter& painter, const ViewTransform& view) override;
  const char* hint() const override;

 private:
  // The snap a click at `at` takes; nothing with snapping off or nothing near.
  std::optional<SnapPoint> snapAt(Point at) const;

  const DrawingView& view_;
  std::function<void(Point)> answer_;
  std::optional<SnapPoint> snapped_;  // where the cursor is now
};

// Clicks add an entity (or take it out again), dragging a window adds every entity
// lying wholly inside it; Enter or a right click finishes, Escape cancels.
class SelectTool : public ViewTool {
 public:
  SelectTool(const DrawingView& view, std::function<void(SelectionAnswer)> answer)
      : view_(view), answer_(std::move(answer)) {}
  void mousePressed(const QMouseEvent& event, Point at) override;
  bool mouseMoved(const QMouseEvent& event, Point at) override;
  void mouseReleased(const QMouseEvent& event, Point at) override;
  bool keyPressed(const QKeyEvent& event) override;
  void paintOver(QPainter& painter, const ViewTransform& view) override;
  std::vector<Handle> picked() const override { return picked_; }
  const char* hint() const override;

 private:
  void finish();

  const DrawingView& view_;
  std::function<void(SelectionAnswer)> answer_;
  std::vector<Handle> picked_;
  // The one window dragged, while nothing else was picked: the answer names the
  // window itself, as a script's "select window" does.
  std::optional<std::pair<Point, Point>> onlyWindow_;
  bool clicked_ = false;
  std::optional<QPointF> pressedAt_;  // pixels, while the left button is down
  Point dragFrom_, dragTo_;
  bool dragging_ = false;
};

}  // namespace cad::window
