// The drawing view: the whole drawing as the SVG picture shows it, with the entities
// shown selected, the temporary point marks and the tool's own marks; pan with the
// middle button, zoom with the wheel, zoom to fit.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/host/host_view.h"
#include "common/host/pick_index.h"
#include "common/window/coarse_level.h"
#include "common/window/view_tool.h"
#include "common/window/view_transform.h"

namespace cad::window {

class DrawingView : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingView(QWidget* parent = nullptr);

  // The drawing shown when no host is open (before the run and after it).
  void setDrawing(const Drawing* drawing);
  // The host while the program runs: its drawing, selection and marks are shown.
  void setHost(const HostView* host);
  // The tool the mouse and keys go to; nullptr for none.
  void setTool(ViewTool* tool);
  ViewTool* tool() const { return tool_; }
  // The host's picking, for tools; nullptr when no host is open.
  const HostView* host() const { return host_; }
  // Layers not shown; their entities are not painted, nor found by a click.
  void setHiddenLayers(std::unordered_set<int> layers);
  const std::unordered_set<int>& hiddenLayers() const { return hiddenLayers_; }
  // The top-level entity a click at `at` finds, as the host's touch pick does, unless it
  // lies on a hidden layer.
  std::optional<Handle> entityAt(Point at) const;

  // Object snaps of point picks: whether they are on (F3), and the kinds looked for.
  void setSnapping(bool on) {
    snapping_ = on;
    update();
  }
  bool snapping() const { return snapping_; }
  void setSnapKinds(SnapKinds kinds) { snapKinds_ = kinds; }
  SnapKinds snapKinds() const { return snapKinds_; }

  const ViewTransform& transform() const { return view_; }
  // Where the entities shown selected and the point marks lie on the screen (global
  // pixels, within the view): what a dialog should not cover. Empty when there are none.
  QRect highlightedArea() const;
  // The pick tolerance of a click: a few pixels, in drawing units at the current zoom.
  double clickTolerance() const;
  void zoomToFit();
  // Shows the drawing point `centre` at the view's centre, `zoom` pixels per unit.
  void showAt(Point centre, double zoom);
  // Zooms by `factor` keeping the drawing point under `anchor` (pixels) in place.
  void zoomAt(QPointF anchor, double factor);

 signals:
  // The cursor's drawing coordinates, as it moves.
  void cursorMoved(cad::Point at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const Drawing* shown() const;
  // The top-level entities that may show in the view, in drawing order: those whose
  // bounds meet the visible area widened by a margin for what is drawn beyond them.
  std::vector<Handle> entitiesInView(const Drawing& drawing) const;
  // How far beyond an entity's bounds its painting may reach.
  double cullMargin(const Drawing& drawing) const;
  // The level of detail of the drawing shown, brought up to date, when the view shows
  // so many entities that it paints from it; else null.
  const CoarseLevel* coarseLevel(const Drawing& drawing);
  // The level of detail of the drawing shown, sketched afresh when it is out of date.
  const CoarseLevel& sketchesOf(const Drawing& drawing);

  const Drawing* drawing_ = nullptr;
  // The index over `drawing_`, which does not change while it is shown without a host.
  std::unique_ptr<PickIndex> drawingIndex_;
  const HostView* host_ = nullptr;
  ViewTool* tool_ = nullptr;
  std::unordered_set<int> hiddenLayers_;
  bool snapping_ = false;
  // A nearest point would take nearly every click near a line, so it is asked for.
  SnapKinds snapKinds_{SnapKind::kEnd, SnapKind::kMid, SnapKind::kIntersection, SnapKind::kCentre,
                       SnapKind::kPerpendicular};
  ViewTransform view_;
  CoarseLevel coarse_;
  const Drawing* coarseOf_ = nullptr;  // what coarse_ sketches: none when out of date
  std::uint64_t coarseRevision_ = 0;
  QImage sketched_;
  bool fitted_ = false;
  bool panning_ = false;
  QPointF panFrom_;
};

}  // namespace cad::window
