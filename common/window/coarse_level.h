// The drawing view's level of detail for views that hold very many entities (a big
// drawing zoomed to fit): each top-level entity sketched once, in drawing order, by
// what decides how it looks when small. An entity that is smaller than a pixel on
// screen is painted as a point of its pen; a small line, circle, arc or text baseline
// (under kSketchPixels) is set pixel by pixel in its pen's colour and width; anything
// larger, and what is shown selected, is painted in full by the entity painter.
#pragma once

#include <QImage>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/window/view_transform.h"

namespace cad::window {

// Entities smaller than this many pixels across are sketched rather than painted in full.
inline constexpr double kSketchPixels = 8;

class CoarseLevel {
 public:
  // Sketches every top-level entity of `drawing` afresh (with the box around
  // everything it shows, as drawingExtent finds it).
  void build(const Drawing& drawing);
  bool empty() const { return sketches_.empty(); }
  std::size_t size() const { return sketches_.size(); }
  // The box around everything the drawing shows; false when it shows nothing.
  bool extent(Point& low, Point& high) const;
  // About how many of the sketched entities a view shows, were they spread evenly.
  double expectedIn(const ViewTransform& view) const;

  // Sets the sketched entities that meet the visible area (widened by `margin` drawing
  // units) into `image` (the view's size, cleared to transparent), leaving out those on
  // `hidden` layers. Returns, in drawing order, the entities to be painted in full
  // over it: those too big to sketch, and the `highlighted`.
  std::vector<Handle> sketch(QImage& image, const ViewTransform& view, double margin,
                             const std::unordered_set<Handle>& highlighted,
                             const std::unordered_set<int>& hidden) const;

 private:
  enum class Form : std::uint8_t { kWhole, kSegment, kRing, kArc, kBaseline };
  // Coordinates in floats from `origin_`: a sketch is only drawn a few pixels large.
  struct Sketch {
    float box[4] = {0, 0, 0, 0};  // low x, low y, high x, high y
    // Segment and baseline: x1 y1 x2 y2 (baseline: the text's height); ring: centre and
    // radius; arc: centre, radius, start and sweep in degrees.
    float g[5] = {0, 0, 0, 0, 0};
    std::uint32_t colour = 0;  // opaque ARGB
    Handle handle = 0;
    std::int32_t layer = 0;
    Form form = Form::kWhole;
    std::uint8_t width = 1;  // pixels
  };

  std::vector<Sketch> sketches_;
  Point origin_;
  bool shows_ = false;
  Point low_, high_;
};

}  // namespace cad::window
