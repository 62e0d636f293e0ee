/*
 * Turns each shape of a drawing except groups into pieces in drawing coordinates. piecesOf visits
 * the shape and either maps it to a single piece, or for dimensions, arrows and marks builds
 * strokes, ticks, filled heads and labels whose fixed looks are multiplied by `scale`. boundsOf
 * gives the points that enclose a piece, and drawable drops a piece when any of those points is
 * not finite. penLook and paperPenWidth map pen codes to screen units and paper millimetres and do
 * not depend on the pieces.
 */
#include "common/picture/picture_shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/drawing/text_box.h"
#include "common/geometry/rotation.h"

namespace cad::picture {

namespace {

// The point `distance` along `direction` from p. Callers pass unit vectors, so `distance` is in
// drawing units.
Point along(Point p, Point direction, double distance) {
  return {p.x + direction.x * distance, p.y + direction.y * distance};
}

Point unit(double degrees) {
  const CosSin cs = cosSinDegrees(degrees);
  return {cs.cos, cs.sin};
}

Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

Label placed(const std::string& text, Point at, double angle, int origin, TextMetrics metrics) {
  if (origin < 0 || origin > 8) origin = 0;  // as textBox reads such codes
  // The column is origin % 3, so codes 1, 4 and 7 all give column 1 (7 % 3 = 1); an out-of-range
  // code has already become 0 and gives column 0.
  return {text, textBox(text, at, angle, origin, metrics), angle, origin % 3, metrics.height};
}

// A dimension's text beside `at` on the side of `outward`, reading along `direction`
// and turned half round rather than upside down; its height is the modal dimension
// text height in paper millimetres.
Label dimensionText(const std::string& text, Point at, Point outward, double direction,
                    const Drawing& drawing, double scale) {
  // A modal dimension text height of 0 or less falls back to 2.5 paper millimetres.
  const double height =
      drawing.modal.dimensionText.height > 0 ? drawing.modal.dimensionText.height : 2.5;
  FixedText sized;
  // A fixed text that carries only this size lets fixedTextMetrics apply the drawing scale, just
  // as it does for a drawn fixed text.
  sized.size = {height, height, 0, 0};
  const TextMetrics metrics = fixedTextMetrics(sized, scale);
  const Point p = along(at, outward, Looks::kDimensionTextGap * scale);
  const double reading = wrapDegrees(direction);
  // Directions in (90, 270] would read upside down, so the text is turned 180 degrees and hung
  // from its top-centre to keep it on the outward side. For example, a line at 180 degrees with
  // outward pointing to 270 gives text at 0 degrees hanging below p.
  if (reading > 90 && reading <= 270)
    return placed(text, p, direction + 180, 7, metrics);  // top-centre
  return placed(text, p, direction, 1, metrics);          // bottom-centre
}

// The oblique stroke that ends a dimension line running along `lineDegrees`.
Stroke tick(Point at, double lineDegrees, double scale) {
  // The stroke leans 45 degrees to the line and is centred on `at`, 2 * kTickHalfLength paper
  // millimetres long times the scale.
  const Point d = unit(lineDegrees + 45);
  const double half = Looks::kTickHalfLength * scale;
  return {{along(at, d, -half), along(at, d, half)}};
}

void addStroke(std::vector<Piece>& pieces, Point a, Point b) {
  // Extension lines of zero length are left out, for example when a measured point already lies on
  // the dimension line.
  if (!(a == b)) pieces.push_back(Stroke{{a, b}});
}

std::vector<Piece> linearDimension(const LinearDimension& dim, const Drawing& drawing,
                                   double scale) {
  // q1 and q2 are the dimension line's ends on the line through `through` at `angle`; each
  // extension line runs from a measured point to its end.
  const Point q1 = projectOnto(dim.p1, dim.through, dim.angle);
  const Point q2 = projectOnto(dim.p2, dim.through, dim.angle);
  std::vector<Piece> pieces;
  addStroke(pieces, dim.p1, q1);
  addStroke(pieces, dim.p2, q2);
  pieces.push_back(Stroke{{q1, q2}});
  pieces.push_back(tick(q1, dim.angle, scale));
  pieces.push_back(tick(q2, dim.angle, scale));
  if (!dim.text.empty()) {
    // The text stands at the midpoint of the dimension line and is pushed along angle + 90.
    const Point middle{(q1.x + q2.x) / 2, (q1.y + q2.y) / 2};
    pieces.push_back(
        dimensionText(dim.text, middle, unit(dim.angle + 90), dim.angle, drawing, scale));
  }
  return pieces;
}

std::vector<Piece> arcDimension(const ArcDimension& dim, const Drawing& drawing, double scale) {
  // Both ends lie on the dimension radius, at the directions of a and b seen from the centre, so
  // the extension lines join each measured point to the arc.
  const double start = directionDegrees(dim.centre, dim.a);
  const double end = directionDegrees(dim.centre, dim.b);
  const double sweep = sweepDegrees(start, end);
  const Point ea = pointOnCircle(dim.centre, dim.radius, start);
  const Point eb = pointOnCircle(dim.centre, dim.radius, end);
  std::vector<Piece> pieces;
  addStroke(pieces, dim.a, ea);
  addStroke(pieces, dim.b, eb);
  pieces.push_back(ArcStroke{dim.centre, dim.radius, start, sweep});
  // Each tick takes the tangent direction at its end, 90 degrees from the radius there.
  pieces.push_back(tick(ea, start + 90, scale));
  pieces.push_back(tick(eb, end + 90, scale));
  if (!dim.text.empty()) {
    // The text sits at the arc's middle direction, pushed out along the radius, and reads along
    // the tangent: a midpoint at 90 degrees reads at 0.
    const double middle = start + sweep / 2;
    pieces.push_back(dimensionText(dim.text, pointOnCircle(dim.centre, dim.radius, middle),
                                   unit(middle), middle - 90, drawing, scale));
  }
  return pieces;
}

// Every arrow kind gets the one look: a filled head at `from`.
std::vector<Piece> arrow(const Arrow& a, double scale) {
  std::vector<Piece> pieces{Stroke{{a.from, a.to}}};
  // v points from `to` towards `from`, so the head's base lies kArrowHeadLength back towards `to`,
  // and its corners lie one half-width on each side along the normal n.
  const Point v = minus(a.from, a.to);
  const double length = std::hypot(v.x, v.y);
  // An arrow of zero length has no direction, so only its stroke is kept.
  if (length > 0) {
    const Point d{v.x / length, v.y / length};
    const Point n{-d.y, d.x};
    const Point base = along(a.from, d, -Looks::kArrowHeadLength * scale);
    const double half = Looks::kArrowHeadHalfWidth * scale;
    pieces.push_back(FilledPolygon{{a.from, along(base, n, half), along(base, n, -half)}});
  }
  return pieces;
}

// Code 2 a filled dot, 8 a plus, 9 a cross, any other code a small ring.
std::vector<Piece> mark(const MarkSymbol& m, double scale) {
  const double r = Looks::kMarkRadius * scale;
  const Point c = m.at;
  switch (m.code) {
    case 2:
      return {Ring{c, r, true}};
    case 8:
      return {Stroke{{{c.x - r, c.y}, {c.x + r, c.y}}}, Stroke{{{c.x, c.y - r}, {c.x, c.y + r}}}};
    case 9: {
      // k = r / sqrt 2 puts the cross's ends on the circle of radius r, on the diagonals.
      const double k = r / std::numbers::sqrt2;
      return {Stroke{{{c.x - k, c.y - k}, {c.x + k, c.y + k}}},
              Stroke{{{c.x - k, c.y + k}, {c.x + k, c.y - k}}}};
    }
    default:
      return {Ring{c, r, false}};
  }
}

}  // namespace

PenLook penLook(const Pen& pen) {
  // The width is widened to int before it is clamped: width 0 gives 1 unit and width 7 gives 4.
  PenLook look{static_cast<double>(std::clamp(int{pen.width}, 1, 4)), {}};
  if (pen.style != 0) look.dashes = {8, 4};
  return look;
}

double paperPenWidth(const Entity& entity) {
  // Dimensions and arrows are thin whatever their pen width.
  const bool annotation = std::holds_alternative<LinearDimension>(entity.shape) ||
                          std::holds_alternative<ArcDimension>(entity.shape) ||
                          std::holds_alternative<Arrow>(entity.shape);
  if (annotation || entity.pen.width <= 1) return PaperPens::kThin;
  if (entity.pen.width == 2) return PaperPens::kThick;
  if (entity.pen.width == 3) return PaperPens::kHeavier;
  return PaperPens::kHeaviest;
}

bool drawable(const Piece& piece) {
  // One non-finite corner is enough to reject the whole piece.
  const auto bounds = boundsOf(piece);
  return std::all_of(bounds.begin(), bounds.end(),
                     [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

double scaleFactor(const Drawing& drawing) {
  const double s = drawingScale(drawing);
  return s > 0 ? s : 1;
}

std::vector<Piece> piecesOf(const Shape& shape, const Drawing& drawing, double scale) {
  return std::visit(
      Overloaded{
          [](const Line& l) -> std::vector<Piece> {
            return {Stroke{{l.p1, l.p2}}};
          },
          [](const Circle& c) -> std::vector<Piece> {
            return {Ring{c.centre, c.radius, false}};
          },
          [](const Arc& a) -> std::vector<Piece> {
            // The sweep from start to end angle comes from sweepDegrees, which gives ArcStroke its
            // 0 < sweep <= 360 range.
            return {ArcStroke{a.centre, a.radius, a.startAngle,
                              sweepDegrees(a.startAngle, a.endAngle)}};
          },
          [](const Polyline& p) -> std::vector<Piece> { return {Stroke{polylinePath(p)}}; },
          [&](const FixedText& t) -> std::vector<Piece> {
            // Fixed texts are sized through the drawing scale; scalable texts keep their own
            // metrics. A group gives an empty list.
            return {placed(t.text, t.at, t.angle, t.origin, fixedTextMetrics(t, scale))};
          },
          [](const ScalableText& t) -> std::vector<Piece> {
            return {placed(t.text, t.at, t.angle, t.origin, scalableTextMetrics(t))};
          },
          [&](const LinearDimension& d) { return linearDimension(d, drawing, scale); },
          [&](const ArcDimension& d) { return arcDimension(d, drawing, scale); },
          [&](const Arrow& a) { return arrow(a, scale); },
          [&](const MarkSymbol& m) { return mark(m, scale); },
          [](const Group&) { return std::vector<Piece>{}; },
      },
      shape);
}

std::vector<Point> boundsOf(const Piece& piece) {
  return std::visit(
      Overloaded{
          [](const Stroke& s) { return s.points; },
          [](const Ring& r) {
            const Point c = r.centre;
            return std::vector<Point>{{c.x - r.radius, c.y - r.radius},
                                      {c.x + r.radius, c.y + r.radius}};
          },
          [](const ArcStroke& a) {
            // first is the lowest multiple of 90 at or after start. For start 30 and sweep 200,
            // end is 230 and first is 90; the loop adds 90 and 180, and not 270, which is past
            // 230.
            const double end = a.start + a.sweep;
            std::vector<Point> out{pointOnCircle(a.centre, a.radius, a.start),
                                   pointOnCircle(a.centre, a.radius, end)};
            // At most four quarter points lie inside a sweep of up to 360 degrees.
            const double first = std::ceil(a.start / 90) * 90;
            for (int k = 0; k < 4; ++k) {
              const double q = first + 90.0 * k;
              if (q < end) out.push_back(pointOnCircle(a.centre, a.radius, q));
            }
            // A non-finite sweep adds a NaN point, so drawable rejects the arc.
            if (!std::isfinite(a.sweep))
              out.push_back({std::numeric_limits<double>::quiet_NaN(), 0});
            return out;
          },
          [](const FilledPolygon& p) { return p.points; },
          [](const Label& l) { return std::vector<Point>(l.box.begin(), l.box.end()); },
      },
      piece);
}

}  // namespace cad::picture
