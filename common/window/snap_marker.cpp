/*
 * Draws object snap markers and builds the toolbar control for snapping. The button and its menu
 * read and write the DrawingView's snapping flag and snap kinds, the same state the point tool
 * consults before showing a marker.
 */
#include "common/window/snap_marker.h"

#include <QMenu>
#include <QPolygonF>
#include <QToolButton>

namespace cad::window {

void paintSnapMarker(QPainter& painter, QPointF at, SnapKind kind) {
  const double h = kSnapMarkerPixels;
  QPen pen(QColor(64, 255, 64), 2);
  pen.setCosmetic(true);
  // save and restore leave the caller's pen and brush as they were after the marker is drawn.
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // These are the corners of a square of side 2h around the point; with h = 6 it spans 12 pixels.
  const QPointF tl = at + QPointF(-h, -h), tr = at + QPointF(h, -h);
  const QPointF bl = at + QPointF(-h, h), br = at + QPointF(h, h);
  switch (kind) {
    case SnapKind::kEnd: painter.drawRect(QRectF(tl, br)); break;
    case SnapKind::kMid: painter.drawPolygon(QPolygonF({at + QPointF(0, -h), br, bl})); break;
    case SnapKind::kIntersection:
      painter.drawLine(tl, br);
      painter.drawLine(bl, tr);
      break;
    case SnapKind::kCentre: painter.drawEllipse(at, h, h); break;
    // Joining tl, tr, bl, br in that order crosses the two diagonals, which forms the hourglass.
    case SnapKind::kNearest: painter.drawPolygon(QPolygonF({tl, tr, bl, br})); break;
    case SnapKind::kPerpendicular:
      // The first polyline is an L down the left side and along the bottom; the second is a small
      // inner corner that marks the right angle.
      painter.drawPolyline(QPolygonF({at + QPointF(-h, -h), bl, br}));
      painter.drawPolyline(QPolygonF({at + QPointF(-h, 0), at, at + QPointF(0, h)}));
      break;
  }
  painter.restore();
}

QAction* addSnapButton(QToolBar& toolBar, DrawingView& view) {
  auto* toggle = new QAction(QStringLiteral("スナップ"), &toolBar);
  toggle->setObjectName(QStringLiteral("snap"));
  toggle->setCheckable(true);
  toggle->setChecked(view.snapping());
  toggle->setShortcut(Qt::Key_F3);
  toggle->setShortcutContext(Qt::WindowShortcut);
  toggle->setToolTip(
      QStringLiteral("点の指示を図形の端点・中点・交点などに合わせます (F3 でオン／オフ)"));
  // The view is the connection's context object, so the connection goes away with the view.
  QObject::connect(toggle, &QAction::toggled, &view, [&view](bool on) { view.setSnapping(on); });
  auto* kinds = new QMenu(&toolBar);
  // Each kind's item starts checked as the view has it; toggling it writes back the whole set with
  // only that kind changed.
  for (SnapKind kind : kAllSnapKinds) {
    QAction* item = kinds->addAction(QString::fromUtf8(snapLabel(kind)));
    item->setObjectName(QStringLiteral("snap_") + QString::fromUtf8(snapWord(kind)));
    item->setCheckable(true);
    item->setChecked(view.snapKinds().has(kind));
    QObject::connect(item, &QAction::toggled, &view, [&view, kind](bool on) {
      SnapKinds chosen = view.snapKinds();
      chosen.set(kind, on);
      view.setSnapKinds(chosen);
    });
  }
  toggle->setMenu(kinds);
  toolBar.addAction(toggle);
  if (auto* button = qobject_cast<QToolButton*>(toolBar.widgetForAction(toggle))) {
    // MenuButtonPopup keeps a click on the button toggling snapping, while its arrow opens the
    // menu of kinds.
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  return toggle;
}

}  // namespace cad::window
