/*
 * Keeps a compact sketch of each top-level entity of a drawing and later sets the small ones
 * straight into an image's pixels. build walks each entity, through nested groups, into drawable
 * pieces. It records the entity's box relative to origin_, and for a single two-point stroke,
 * unfilled ring, arc or label it also records that geometry as floats. sketch culls by box, layer
 * and highlight, dots sub-pixel entities, draws small ones with the Pixels helper, and returns the
 * handles left for full painting. build must run before extent, expectedIn or sketch, which read
 * the extent and origin it stores.
 */
#include "common/window/coarse_level.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/color_value.h"
#include "common/picture/picture_shapes.h"

namespace cad::window {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this many pixels a text is drawn as its baseline (as the entity painter does).
constexpr double kBaselineTextPixels = 3;

// Sets pixels of one colour and width into an image, clipped to it.
class Pixels {
 public:
  // `bits` points at 32-bit pixels, `stride` counts pixels per row, and `width` is the side of the
  // square pen in pixels.
  Pixels(std::uint32_t* bits, std::ptrdiff_t stride, int w, int h, std::uint32_t colour, int width)
      : bits_(bits), stride_(stride), w_(w), h_(h), colour_(colour), width_(width) {}

  // Fills a width-by-width square centred on the point, clipped to the image; for width 3 at
  // (10.4, 5) the square starts at floor(9.4)=9 and floor(4)=4, covering x 9 to 11 and y 4 to 6.
  void dot(double x, double y) {
    const int x0 = static_cast<int>(std::floor(x - (width_ - 1) / 2.0));
    const int y0 = static_cast<int>(std::floor(y - (width_ - 1) / 2.0));
    if (width_ == 1) {
      if (x0 >= 0 && x0 < w_ && y0 >= 0 && y0 < h_) bits_[y0 * stride_ + x0] = colour_;
      return;
    }
    for (int j = std::max(0, y0); j < std::min(h_, y0 + width_); ++j) {
      for (int i = std::max(0, x0); i < std::min(w_, x0 + width_); ++i) bits_[j * stride_ + i] = colour_;
    }
  }
  // Steps once per pixel along the longer axis so the dots touch: (0,0) to (5,2) takes ceil(5)=5
  // steps, six dots at t = 0, 0.2 … 1; a zero-length segment sets one dot.
  void segment(double x1, double y1, double x2, double y2) {
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(x2 - x1), std::abs(y2 - y1))));
    for (int k = 0; k <= steps; ++k) {
      const double t = steps == 0 ? 0 : static_cast<double>(k) / steps;
      dot(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
    }
  }
  // Counterclockwise in the drawing from `start` through `sweep` degrees; y runs down.
  // The radius is turned step by step, a pixel's length at a time.
  void arc(double cx, double cy, double r, double start, double sweep) {
    // The arc's length in pixels is r times the sweep in radians, so radius 10 over 90 degrees
    // takes ceil(15.7)=16 steps of 5.625 degrees; at least one step keeps a zero radius or sweep
    // from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(r * sweep * kPi / 180)));
    const double step = sweep * kPi / 180 / steps;
    // Each step rotates the radius vector by the fixed step angle with this cosine and sine,
    // instead of calling cos and sin at every point.
    const double cs = std::cos(step), sn = std::sin(step);
    double dx = r * std::cos(start * kPi / 180), dy = r * std::sin(start * kPi / 180);
    for (int k = 0; k <= steps; ++k) {
      dot(cx + dx, cy - dy);
      // The new x is held aside so that the new y is still computed from the old x.
      const double turned = dx * cs - dy * sn;
      dy = dx * sn + dy * cs;
      dx = turned;
    }
  }

 private:
  std::uint32_t* bits_;
  std::ptrdiff_t stride_;
  int w_, h_;
  std::uint32_t colour_;
  int width_;
};

}  // namespace

// Rebuilds from scratch: the sketch list and shown extent are reset, and origin_ becomes the low
// corner of the first entity that yields drawable pieces.
void CoarseLevel::build(const Drawing& drawing) {
  sketches_.clear();
  sketches_.reserve(drawing.topLevel().size());
  shows_ = false;
  const double scale = picture::scaleFactor(drawing);
  bool originSet = false;
  // One stack is reused for every entity; assign resets it to the entity alone.
  std::vector<Handle> stack;
  for (Handle handle : drawing.topLevel()) {
    const Entity& entity = drawing.at(handle);
    Sketch sketch;
    sketch.handle = handle;
    sketch.layer = entity.layer;
    sketch.colour = 0xFF000000u | rgbValue(entity.pen.color);
    sketch.width = static_cast<std::uint8_t>(picture::penLook(entity.pen).width);
    // The pieces of the entity (a group: of all its members), as drawingExtent takes them.
    std::vector<picture::Piece> pieces;
    stack.assign(1, handle);
    while (!stack.empty()) {
      const Handle h = stack.back();
      stack.pop_back();
      const Shape& shape = drawing.at(h).shape;
      if (const auto* group = std::get_if<Group>(&shape)) {
        // Members are pushed in reverse so they pop, and their pieces are collected, in member
        // order.
        stack.insert(stack.end(), group->members.rbegin(), group->members.rend());
        continue;
      }
      for (picture::Piece& piece : picture::piecesOf(shape, drawing, scale)) {
        if (picture::drawable(piece)) pieces.push_back(std::move(piece));
      }
    }
    // An entity with no drawable piece gets no sketch and moves neither the extent nor the origin.
    if (pieces.empty()) continue;
    bool first = true;
    Point low, high;
    for (const picture::Piece& piece : pieces) {
      for (Point p : picture::boundsOf(piece)) {
        // The first point seeds the box, so no sentinel values are needed.
        if (first) {
          low = high = p;
          first = false;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    }
    if (!originSet) {
      origin_ = low;
      originSet = true;
    }
    // shows_ was cleared at the top, so the first sketched box seeds the overall extent before the
    // min and max below widen it.
    if (!shows_) {
      low_ = low;
      high_ = high;
      shows_ = true;
    }
    low_ = {std::min(low_.x, low.x), std::min(low_.y, low.y)};
    high_ = {std::max(high_.x, high.x), std::max(high_.y, high.y)};
    // Coordinates are narrowed to float only after the origin is subtracted, which keeps precision
    // for drawings far from zero.
    const auto fx = [&](double x) { return static_cast<float>(x - origin_.x); };
    const auto fy = [&](double y) { return static_cast<float>(y - origin_.y); };
    sketch.box[0] = fx(low.x);
    sketch.box[1] = fy(low.y);
    sketch.box[2] = fx(high.x);
    sketch.box[3] = fy(high.y);
    // Only an entity drawn as exactly one piece, and not a group even of one member, gets a form;
    // otherwise it stays kWhole, which sketch dots below a pixel and otherwise hands back for full
    // painting.
    if (pieces.size() == 1 && !std::holds_alternative<Group>(entity.shape)) {
      std::visit(Overloaded{
                     [&](const picture::Stroke& s) {
                       // Only a two-point stroke becomes a segment; other strokes keep kWhole.
                       if (s.points.size() != 2) return;
                       sketch.form = Form::kSegment;
                       sketch.g[0] = fx(s.points[0].x), sketch.g[1] = fy(s.points[0].y);
                       sketch.g[2] = fx(s.points[1].x), sketch.g[3] = fy(s.points[1].y);
                     },
                     [&](const picture::Ring& r) {
                       // A filled ring keeps kWhole, as a sketch sets only an outline.
                       if (r.filled) return;
                       sketch.form = Form::kRing;
                       sketch.g[0] = fx(r.centre.x), sketch.g[1] = fy(r.centre.y);
                       sketch.g[2] = static_cast<float>(r.radius);
                     },
                     [&](const picture::ArcStroke& a) {
                       sketch.form = Form::kArc;
                       sketch.g[0] = fx(a.centre.x), sketch.g[1] = fy(a.centre.y);
                       sketch.g[2] = static_cast<float>(a.radius);
                       sketch.g[3] = static_cast<float>(a.start);
                       sketch.g[4] = static_cast<float>(a.sweep);
                     },
                     [&](const picture::FilledPolygon&) {},
                     [&](const picture::Label& l) {
                       // Empty text or a height that is zero, negative or NaN keeps kWhole; the
                       // baseline runs between the label's two box corners.
                       if (l.text.empty() || !(l.height > 0)) return;
                       sketch.form = Form::kBaseline;
                       sketch.g[0] = fx(l.box[0].x), sketch.g[1] = fy(l.box[0].y);
                       sketch.g[2] = fx(l.box[1].x), sketch.g[3] = fy(l.box[1].y);
                       sketch.g[4] = static_cast<float>(l.height);
                     },
                 },
                 pieces.front());
    }
    sketches_.push_back(sketch);
  }
}

// Copies the box grown in build; the outputs are left untouched when nothing is shown.
bool CoarseLevel::extent(Point& low, Point& high) const {
  if (!shows_) return false;
  low = low_;
  high = high_;
  return true;
}

// Multiplies the sketch count by the visible share of the extent along x and y: 1000 sketches,
// extent 0 to 100 on both axes, view 50 to 150 by 0 to 100 gives 1000 × 0.5 × 1 = 500.
double CoarseLevel::expectedIn(const ViewTransform& view) const {
  if (!shows_) return 0;
  // The view's screen corners mapped into the drawing; min and max below allow for an axis that
  // runs the other way.
  const Point c1 = view.toDrawing({0, 0});
  const Point c2 = view.toDrawing({view.size.width(), view.size.height()});
  // The share of the extent's width and height in view (all of it along a side of no length).
  const auto share = [](double low, double high, double from, double to) {
    // A side of no length counts as wholly in or wholly out, since the division below would be by
    // zero.
    if (high <= low) return from <= low && low <= to ? 1.0 : 0.0;
    return std::max(0.0, std::min(high, to) - std::max(low, from)) / (high - low);
  };
  return static_cast<double>(sketches_.size()) *
         share(low_.x, high_.x, std::min(c1.x, c2.x), std::max(c1.x, c2.x)) *
         share(low_.y, high_.y, std::min(c1.y, c2.y), std::max(c1.y, c2.y));
}

std::vector<Handle> CoarseLevel::sketch(QImage& image, const ViewTransform& view, double margin,
                                        const std::unordered_set<Handle>& highlighted,
                                        const std::unordered_set<int>& hidden) const {
  std::vector<Handle> whole;
  // Pixels are written as 32-bit words, and the stride is bytesPerLine over four because rows may
  // be padded.
  auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
  const std::ptrdiff_t stride = image.bytesPerLine() / 4;
  const double zoom = view.zoom;
  // Screen x = ox + fx * zoom, y = oy - fy * zoom for coordinates taken from origin_.
  const QPointF o = view.toScreen(origin_);
  const double ox = o.x(), oy = o.y();
  const Point c1 = view.toDrawing({0, 0});
  const Point c2 = view.toDrawing({view.size.width(), view.size.height()});
  // The visible area in drawing units, widened by `margin` and shifted by origin_, so it compares
  // directly with the float boxes.
  const double left = std::min(c1.x, c2.x) - margin - origin_.x;
  const double right = std::max(c1.x, c2.x) + margin - origin_.x;
  const double bottom = std::min(c1.y, c2.y) - margin - origin_.y;
  const double top = std::max(c1.y, c2.y) + margin - origin_.y;
  for (const Sketch& s : sketches_) {
    if (s.box[2] < left || s.box[0] > right || s.box[3] < bottom || s.box[1] > top) continue;
    // Hidden layers are tested before highlighting, so a highlighted entity on a hidden layer is
    // not returned.
    if (!hidden.empty() && hidden.count(s.layer) != 0) continue;
    if (!highlighted.empty() && highlighted.count(s.handle) != 0) {
      whole.push_back(s.handle);
      continue;
    }
    // The box's larger side in pixels: a box 0.3 by 0.1 units at zoom 20 spans 6 pixels and is
    // sketched, while at zoom 40 it spans 12 and is painted in full.
    const double across = std::max(s.box[2] - s.box[0], s.box[3] - s.box[1]) * zoom;
    Pixels pixels(bits, stride, image.width(), image.height(), s.colour, s.width);
    const auto sx = [&](float x) { return ox + x * zoom; };
    const auto sy = [&](float y) { return oy - y * zoom; };
    // Under a pixel, every form, kWhole included, becomes one dot of the pen at the box's centre.
    if (across < 1) {
      pixels.dot(sx((s.box[0] + s.box[2]) / 2), sy((s.box[1] + s.box[3]) / 2));
      continue;
    }
    if (across >= kSketchPixels) {
      whole.push_back(s.handle);
      continue;
    }
    switch (s.form) {
      case Form::kSegment: pixels.segment(sx(s.g[0]), sy(s.g[1]), sx(s.g[2]), sy(s.g[3])); break;
      // A ring is a full 360-degree arc; its radius scales by zoom like the coordinates.
      case Form::kRing: pixels.arc(sx(s.g[0]), sy(s.g[1]), s.g[2] * zoom, 0, 360); break;
      case Form::kArc: pixels.arc(sx(s.g[0]), sy(s.g[1]), s.g[2] * zoom, s.g[3], s.g[4]); break;
      case Form::kBaseline:
        // Text whose screen height reaches kBaselineTextPixels is painted in full; height 0.1 at
        // zoom 20 is 2 pixels and becomes a baseline.
        if (s.g[4] * zoom >= kBaselineTextPixels) {
          whole.push_back(s.handle);
        } else {
          pixels.segment(sx(s.g[0]), sy(s.g[1]), sx(s.g[2]), sy(s.g[3]));
        }
        break;
      case Form::kWhole: whole.push_back(s.handle); break;
    }
  }
  return whole;
}

}  // namespace cad::window
