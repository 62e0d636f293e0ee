// How an object snap shows in the drawing view: the marker of its kind at the snapped
// point, and the toolbar button that switches snapping on and off (F3) and chooses
// the kinds looked for.
#pragma once

#include <QPainter>
#include <QToolBar>

#include "common/host/object_snap.h"
#include "common/window/drawing_view.h"

namespace cad::window {

// Half the size of a snap marker, in pixels.
inline constexpr double kSnapMarkerPixels = 6;

// The usual marker of the kind, centred on `at`: a square for an end point, a triangle
// for a midpoint, a cross for an intersection, a circle for a centre, an hourglass for
// a nearest point, a right angle for a perpendicular foot.
void paintSnapMarker(QPainter& painter, QPointF at, SnapKind kind);

// Adds to `toolBar` the checkable "スナップ" button (F3) that switches the view's snapping,
// with a menu of the kinds looked for. Returns the button's action.
QAction* addSnapButton(QToolBar& toolBar, DrawingView& view);

}  // namespace cad::window
