// What the drawing view forwards the mouse and keys to while the program waits: one
// tool per kind of wait (touch pick, point pick, selection), as an editor forwards
// scene events to its active tool.
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "common/drawing/entity.h"
#include "common/window/view_transform.h"

namespace cad::window {

class ViewTool {
 public:
  virtual ~ViewTool() = default;
  // A mouse button went down, the mouse moved, a button came up; `at` in drawing units.
  virtual void mousePressed(const QMouseEvent& /*event*/, Point /*at*/) {}
  // Returns whether what the tool shows changed, so that the view repaints.
  virtual bool mouseMoved(const QMouseEvent& /*event*/, Point /*at*/) { return false; }
  virtual void mouseReleased(const QMouseEvent& /*event*/, Point /*at*/) {}
  // Returns whether the tool took the key.
  virtual bool keyPressed(const QKeyEvent& /*event*/) { return false; }
  // Draws what the tool shows over the drawing (a window being dragged).
  virtual void paintOver(QPainter& /*painter*/, const ViewTransform& /*view*/) {}
  // Entities the tool shows as picked before the host has them (top-level handles).
  virtual std::vector<Handle> picked() const { return {}; }
  // The help shown beside the prompt while the tool waits.
  virtual const char* hint() const = 0;
};

}  // namespace cad::window
