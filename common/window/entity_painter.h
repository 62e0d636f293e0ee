// Paints the drawing's entities on screen from the same pieces and pen looks as the
// SVG picture (common/picture), at any zoom.
#pragma once

#include <QColor>
#include <QPainter>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/window/view_transform.h"

namespace cad::window {

// The colour that entities shown selected are drawn in.
inline const QColor kHighlight{255, 140, 0};

// Paints the top-level entities `handles` in the order given; those in `highlighted`
// and everything inside them in the highlight colour, dashed. Entities on the layers
// `hidden` (and the members of a group on them) are left out.
void paintEntities(QPainter& painter, const Drawing& drawing, const std::vector<Handle>& handles,
                   const ViewTransform& view, const std::unordered_set<Handle>& highlighted,
                   const std::unordered_set<int>& hidden = {});

// The box around everything the drawing shows, in drawing units; false when it is empty.
bool drawingExtent(const Drawing& drawing, Point& low, Point& high);

}  // namespace cad::window
