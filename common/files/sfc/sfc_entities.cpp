/*
 * Turns SFC features into drawing entities and drawing shapes into features, with both sides
 * addressing parameters by the same fixed positions: four attributes (layer, colour, type, width)
 * first, then each kind's geometry in order. modelOf reads a feature into a ReadEntity with its
 * layer code and pen. unwritable names the kinds of degenerate shape the writer refuses. featureOf
 * appends values in exactly the order modelOf indexes them, so any change to one side's positions
 * must be matched on the other. sameValues tells whether two features would print alike, judging
 * reals by their printed text rather than their bits.
 */
#include "common/files/sfc/sfc_entities.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/drawing/text_box.h"
#include "common/files/sfc/sfc_codes.h"
#include "common/files/sfc/sfc_conventions.h"
#include "common/files/sfc/sfc_numbers.h"
#include "common/geometry/rotation.h"
#include "common/geometry/spline.h"
#include "common/picture/picture_shapes.h"

namespace cad::sfc {

namespace {

// x at position i, y at i + 1.
Point pointAt(const Feature& f, std::size_t i) { return {f.real(i), f.real(i + 1)}; }

// The x list is at `x` and the y list at x + 1; ys is indexed for every x, so it must be no
// shorter than xs.
std::vector<Point> pointsOf(const Feature& f, std::size_t x) {
  const auto& xs = f.reals(x);
  const auto& ys = f.reals(x + 1);
  std::vector<Point> points(xs.size());
  for (std::size_t k = 0; k < xs.size(); ++k) points[k] = {xs[k], ys[k]};
  return points;
}

// The width code goes through the tables to millimetres, then to pen units. The pen style is the
// line type code minus one, so continuous (1) becomes style 0.
Pen linePen(const Feature& f, const TableSet& tables) {
  Pen pen;
  pen.color = tables.colourOf(f.integer(kAttrColour));
  pen.width = penWidthOf(tables.widthOf(f.integer(kAttrWidth)));
  pen.style = penStyleOf(static_cast<int>(f.integer(kAttrType)));
  return pen;
}

// For features with only a colour parameter (markers, texts); width and style stay at the Pen
// defaults.
Pen colourPen(const Feature& f, std::size_t colour, const TableSet& tables) {
  Pen pen;
  pen.color = tables.colourOf(f.integer(colour));
  return pen;
}

// A text of the feature's string, base point, height, width, angle and base point code
// from `at` on (text_x ...).
ScalableText textAt(const std::string& text, const Feature& f, std::size_t at) {
  ScalableText t;
  t.text = text;
  t.at = pointAt(f, at);
  // Offsets at + 4 and at + 6 are skipped.
  const double height = f.real(at + 2);
  const double width = f.real(at + 3);
  const double cells = textCells(text);
  // The feature's width spans the whole string. Dividing it over the character cells and doubling
  // gives size.width, which textFeature halves back: 4 cells of width 10 give size width 5,
  // written back as 4 × 2.5 = 10. An empty text takes the height.
  t.size = {cells > 0 ? 2 * width / cells : height, height, 0, 0};
  t.angle = f.real(at + 5);
  // SFC base point codes 1 to 9 become origins 0 to 8.
  t.origin = static_cast<int>(f.integer(at + 7)) - 1;
  return t;
}

// The dimension's text, when it shows one.
std::string dimensionTextOf(const Feature& f) {
  // Requires a kind with a text block. Within it, the flag is at block, the string at block + 2
  // and the text's point at block + 3; flag 1 means the text is shown.
  const std::size_t block = *textBlockOf(f.kind);
  return f.integer(block) == 1 ? f.string(block + 2) : std::string();
}

// The measured point of a projection line at `i`: its base point when drawn, else the
// end of the dimension line.
Point measured(const Feature& f, std::size_t i, Point end) {
  // The drawn flag is at i and the base point at i + 1.
  return f.integer(i) == 1 ? pointAt(f, i + 1) : end;
}

Shape linearDimensionOf(const Feature& f) {
  // The dimension line runs from position 4 to 6; the projection blocks start at 8 and 8 +
  // kProjectionBlockSize.
  const Point s1 = pointAt(f, 4), s2 = pointAt(f, 6);
  LinearDimension d;
  d.p1 = measured(f, 8, s1);
  d.p2 = measured(f, 8 + kProjectionBlockSize, s2);
  d.through = s1;
  d.angle = wrapDegrees(directionDegrees(s1, s2));
  d.text = dimensionTextOf(f);
  // The suite sets a dimension's text on the left of its direction: a text on the
  // right tells the dimension runs the other way.
  const std::size_t block = *textBlockOf(f.kind);
  if (!d.text.empty()) {
    const Point t = pointAt(f, block + 3);
    // This is the cross product of the direction with the vector to the text. With s1 (0,0), s2
    // (10,0) and the text at (5,−3), side is −30, so the angle turns from 0 to 180.
    const double side = (s2.x - s1.x) * (t.y - s1.y) - (s2.y - s1.y) * (t.x - s1.x);
    if (side < 0) d.angle = wrapDegrees(d.angle + 180);
  }
  return d;
}

Shape arcDimensionOf(const Feature& f) {
  ArcDimension d;
  // Centre at 4, radius at 6, start and end angles at 7 and 8, projection blocks from 9.
  d.centre = pointAt(f, 4);
  d.radius = f.real(6);
  d.a = measured(f, 9, pointOnCircle(d.centre, d.radius, f.real(7)));
  d.b = measured(f, 9 + kProjectionBlockSize, pointOnCircle(d.centre, d.radius, f.real(8)));
  d.text = dimensionTextOf(f);
  return d;
}

void add(Feature& f, std::int64_t v) { f.values.emplace_back(v); }
void add(Feature& f, double v) { f.values.emplace_back(v); }
// A point takes two values, x then y, so every point shifts later positions by two.
void add(Feature& f, Point p) {
  f.values.emplace_back(p.x);
  f.values.emplace_back(p.y);
}
void add(Feature& f, std::string v) { f.values.emplace_back(std::move(v)); }
void addAttributes(Feature& f, const WriteCodes& c) {
  add(f, c.layer);
  add(f, c.colour);
  add(f, c.type);
  add(f, c.width);
}
// Writes the count, then all x values as one list, then all y values, which is the layout pointsOf
// reads one position after the count.
void addPoints(Feature& f, const std::vector<Point>& points) {
  std::vector<double> xs(points.size()), ys(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    xs[k] = points[k].x;
    ys[k] = points[k].y;
  }
  add(f, static_cast<std::int64_t>(points.size()));
  f.values.emplace_back(std::move(xs));
  f.values.emplace_back(std::move(ys));
}
void addProjection(Feature& f, Point base, Point end) {
  // A projection line counts as drawn only when its end lies at least kLengthTolerance from the
  // base; otherwise the reader falls back to the dimension line's end.
  const bool drawn = std::hypot(end.x - base.x, end.y - base.y) >= kLengthTolerance;
  add(f, std::int64_t{drawn ? 1 : 0});
  // The base point fills the base point and the parameter after it, followed by the end.
  add(f, base);
  add(f, base);
  add(f, end);
}
// An arrow block: `symbol` at `at`, pointing out (1), size factor 1.
void addArrow(Feature& f, int symbol, Point at) {
  add(f, std::int64_t{symbol});
  add(f, std::int64_t{1});
  add(f, at);
  add(f, 1.0);
}
// A text block of a dimension or label: the label the suite draws, or none.
void addTextBlock(Feature& f, const std::optional<picture::Label>& label, Point near, double height,
                  const WriteCodes& c) {
  // Without a label the block has flag 0 and an empty string, anchored at `near`, with the height
  // as both height and width, zero angles and base point code 1.
  if (!label) {
    add(f, std::int64_t{0});
    add(f, c.font);
    add(f, std::string());
    add(f, near);
    add(f, height);
    add(f, height);
    add(f, 0.0);
    add(f, 0.0);
    add(f, 0.0);
    add(f, std::int64_t{1});
    add(f, std::int64_t{1});
    return;
  }
  // The width is the length of the box's bottom edge from box[0] to box[1]; if that is zero the
  // height is used, so the width stays positive.
  const double width = std::hypot(label->box[1].x - label->box[0].x, label->box[1].y - label->box[0].y);
  add(f, std::int64_t{1});
  add(f, c.font);
  add(f, label->text);
  add(f, label->box[0]);
  add(f, label->height);
  add(f, width > 0 ? width : label->height);
  add(f, 0.0);
  add(f, featureDegrees(label->angle));
  add(f, 0.0);
  add(f, std::int64_t{1});  // the box's bottom-left corner
  add(f, std::int64_t{1});
}

std::optional<picture::Label> labelOf(const Shape& shape, const WriteScale& s) {
  // Takes the first Label among the pieces the drawing would draw for the shape at this scale;
  // nothing if none.
  for (const picture::Piece& piece : picture::piecesOf(shape, *s.drawing, s.scale)) {
    if (const auto* label = std::get_if<picture::Label>(&piece)) return *label;
  }
  return std::nullopt;
}

double dimensionTextHeight(const WriteScale& s) {
  const double h = s.drawing->modal.dimensionText.height;
  // A modal height of zero or less falls back to 2.5, then the scale applies: at scale 100, 0
  // gives 250.
  return (h > 0 ? h : 2.5) * s.scale;
}

template <class Text>
void textFeature(const Text& t, double height, double cellWidth, const WriteCodes& c, Feature& f) {
  f.kind = FeatureKind::kTextString;
  f.values.clear();
  add(f, c.layer);
  add(f, c.colour);
  add(f, c.font);
  add(f, t.text);
  add(f, t.at);
  // With 4 cells and a cell width of 2.5 the width is 10; an empty string gets the height instead.
  const double width = textCells(t.text) * cellWidth;
  add(f, height);
  add(f, width > 0 ? width : height);
  add(f, 0.0);
  add(f, featureDegrees(t.angle));
  add(f, 0.0);
  // The inverse of textAt: origins 0 to 8 give codes 1 to 9, and any other origin gives 1.
  add(f, std::int64_t{t.origin >= 0 && t.origin <= 8 ? t.origin + 1 : 1});
  add(f, std::int64_t{1});
}

// The feature to fill: its kind set, its values emptied (their room kept).
Feature& startFeature(Feature& f, FeatureKind kind) {
  // Clearing rather than replacing keeps the vector's capacity when one Feature is filled over and
  // over.
  f.kind = kind;
  f.values.clear();
  return f;
}

bool samePoint(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < kLengthTolerance; }

// Only neighbours are compared, so A, A, B, A counts 3 and an empty list counts 0.
std::size_t distinctPoints(const std::vector<Point>& points) {
  std::size_t n = points.empty() ? 0 : 1;
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (!samePoint(points[k], points[k - 1])) ++n;
  }
  return n;
}

}  // namespace

// Markers and texts carry layer and colour at positions 0 and 1 and return early. Every other
// modelled kind falls through to the common attributes at the kAttr positions. Unknown kinds, and
// labels not shaped as arrows, give nothing.
std::optional<ReadEntity> modelOf(const Feature& f, const TableSet& tables) {
  ReadEntity e;
  switch (f.kind) {
    case FeatureKind::kPointMarker:
      e.layerCode = f.integer(0);
      e.pen = colourPen(f, 1, tables);
      e.shape = MarkSymbol{pointAt(f, 2), markOfMarker(static_cast<int>(f.integer(4)))};
      return e;
    case FeatureKind::kLine:
      e.shape = Line{pointAt(f, 4), pointAt(f, 6)};
      break;
    case FeatureKind::kPolyline:
      e.shape = Polyline{pointsOf(f, 5), 0};
      break;
    case FeatureKind::kCircle:
      e.shape = Circle{pointAt(f, 4), f.real(6)};
      break;
    case FeatureKind::kArc:
      // Direction 1 runs clockwise from the start angle to the end angle: the same arc
      // counterclockwise from the end to the start.
      e.shape = f.integer(7) == 0 ? Arc{pointAt(f, 4), f.real(6), f.real(8), f.real(9)}
                                  : Arc{pointAt(f, 4), f.real(6), f.real(9), f.real(8)};
      break;
    case FeatureKind::kTextString:
      e.layerCode = f.integer(0);
      e.pen = colourPen(f, 1, tables);
      e.shape = textAt(f.string(3), f, 4);
      return e;
    case FeatureKind::kSpline:
      // The open flag is at 4 and the count at 5, so the control point lists are at 6 and 7.
      e.shape = Polyline{bezierEnds(pointsOf(f, 6)), 2};
      break;
    case FeatureKind::kClothoid:
      // A clothoid is kept as its parameters, not as a shape; flag 0 at position 7 means it turns
      // left.
      e.clothoid = ClothoidFeature{pointAt(f, 4), f.real(6), f.integer(7) == 0, f.real(8), f.real(9), f.real(10)};
      break;
    case FeatureKind::kLinearDim:
      e.shape = linearDimensionOf(f);
      break;
    case FeatureKind::kCurveDim:
      e.shape = arcDimensionOf(f);
      break;
    case FeatureKind::kLabel: {
      // A leader of two points without text is the suite's arrow.
      const std::vector<Point> points = pointsOf(f, 5);
      // After the point lists come the symbol at 7 and its size at 8, so position 9 is the text
      // block's flag; only a flag of 0 with exactly two points becomes an Arrow.
      if (points.size() != 2 || f.integer(9) != 0) return std::nullopt;
      e.shape = Arrow{points[0], points[1], kArrowKindOfLabel};
      break;
    }
    default:
      return std::nullopt;
  }
  // Reached only by kinds that carry the four attributes.
  e.layerCode = f.integer(kAttrLayer);
  e.pen = linePen(f, tables);
  return e;
}

// Returns a plural description of the refused class of shape, or nothing when the shape can be
// written. Writing `!(x >= tolerance)` also refuses NaN sizes.
std::optional<std::string> unwritable(const Shape& shape, double scale) {
  return std::visit(
      Overloaded{
          [](const Line& s) -> std::optional<std::string> {
            if (samePoint(s.p1, s.p2)) return "lines without length";
            return std::nullopt;
          },
          [](const Polyline& s) -> std::optional<std::string> {
            if (distinctPoints(s.points) < 2) return "polylines of fewer than two distinct points";
            return std::nullopt;
          },
          [](const Circle& s) -> std::optional<std::string> {
            if (!(s.radius >= kLengthTolerance)) return "circles without radius";
            return std::nullopt;
          },
          [](const Arc& s) -> std::optional<std::string> {
            if (!(s.radius >= kLengthTolerance)) return "arcs without radius";
            return std::nullopt;
          },
          [&](const FixedText& s) -> std::optional<std::string> {
            // A fixed text is written at its size times the scale, so the scaled height is what
            // must be nonzero.
            if (!(s.size.height * scale >= kLengthTolerance)) return "texts without height";
            return std::nullopt;
          },
          [](const ScalableText& s) -> std::optional<std::string> {
            if (!(s.size.height >= kLengthTolerance)) return "texts without height";
            return std::nullopt;
          },
          [](const LinearDimension& s) -> std::optional<std::string> {
            // Only the distance along the dimension direction matters: two points that differ only
            // across the line measure nothing.
            if (samePoint(projectOnto(s.p1, s.through, s.angle), projectOnto(s.p2, s.through, s.angle))) {
              return "dimensions of no length";
            }
            return std::nullopt;
          },
          [](const ArcDimension& s) -> std::optional<std::string> {
            // The measured points must also lie off the centre, because their directions from it
            // give the angles.
            if (!(s.radius >= kLengthTolerance) || samePoint(s.a, s.centre) || samePoint(s.b, s.centre)) {
              return "arc dimensions without radius";
            }
            return std::nullopt;
          },
          [](const Arrow& s) -> std::optional<std::string> {
            if (samePoint(s.from, s.to)) return "arrows without length";
            return std::nullopt;
          },
          [](const MarkSymbol&) -> std::optional<std::string> { return std::nullopt; },
          [](const Group&) -> std::optional<std::string> { return std::nullopt; },
      },
      shape);
}

// Fills `into` in parameter order for the shape's kind; callers can reuse one Feature to keep its
// storage.
void featureOf(const Shape& shape, const WriteCodes& c, const WriteScale& s, Feature& into) {
  std::visit(
      Overloaded{
          [&](const Line& v) {
            Feature& f = startFeature(into, FeatureKind::kLine);
            f.values.reserve(8);
            addAttributes(f, c);
            add(f, v.p1);
            add(f, v.p2);
            return;
          },
          [&](const Polyline& v) {
            // A polyline of kClothoidPolylineKind becomes a spline when it yields at least four
            // Bézier control points, with flag 0 when its first and last points coincide and 1
            // otherwise. Otherwise it is written as its plain points.
            if (v.kind == kClothoidPolylineKind) {
              const std::vector<Point> controls = splineBezierPoints(v.points);
              if (controls.size() >= 4) {
                Feature& f = startFeature(into, FeatureKind::kSpline);
                addAttributes(f, c);
                add(f, std::int64_t{samePoint(v.points.front(), v.points.back()) ? 0 : 1});
                addPoints(f, controls);
                return;
              }
            }
            Feature& f = startFeature(into, FeatureKind::kPolyline);
            addAttributes(f, c);
            addPoints(f, v.points);
            return;
          },
          [&](const Circle& v) {
            Feature& f = startFeature(into, FeatureKind::kCircle);
            addAttributes(f, c);
            add(f, v.centre);
            add(f, v.radius);
            return;
          },
          [&](const Arc& v) {
            const double start = featureDegrees(v.startAngle), end = featureDegrees(v.endAngle);
            // Start and end that print the same angle mean a full turn, which is written as a
            // circle rather than a zero-length arc.
            if (std::fabs(start - end) < kAngleTolerance) {  // a full turn
              Feature& f = startFeature(into, FeatureKind::kCircle);
              addAttributes(f, c);
              add(f, v.centre);
              add(f, v.radius);
              return;
            }
            Feature& f = startFeature(into, FeatureKind::kArc);
            addAttributes(f, c);
            add(f, v.centre);
            add(f, v.radius);
            // Always direction 0, so the angles read back in the same order.
            add(f, std::int64_t{0});
            add(f, start);
            add(f, end);
            return;
          },
          [&](const FixedText& v) { textFeature(v, v.size.height * s.scale, v.size.width * s.scale / 2, c, into); },
          [&](const ScalableText& v) { textFeature(v, v.size.height, v.size.width / 2, c, into); },
          [&](const LinearDimension& v) {
            // The dimension line's ends are the measured points projected onto the line through
            // `through`; each projection line runs from its measured point to that end.
            const Point q1 = projectOnto(v.p1, v.through, v.angle);
            const Point q2 = projectOnto(v.p2, v.through, v.angle);
            Feature& f = startFeature(into, FeatureKind::kLinearDim);
            f.values.reserve(44);
            addAttributes(f, c);
            add(f, q1);
            add(f, q2);
            addProjection(f, v.p1, q1);
            addProjection(f, v.p2, q2);
            addArrow(f, kArrowSlash, q1);
            addArrow(f, kArrowSlash, q2);
            // A label is sought only for a nonempty text. The empty block is anchored at the
            // dimension line's middle.
            addTextBlock(f, v.text.empty() ? std::nullopt : labelOf(v, s),
                         {(q1.x + q2.x) / 2, (q1.y + q2.y) / 2}, dimensionTextHeight(s), c);
            return;
          },
          [&](const ArcDimension& v) {
            // Both angles come from the directions of the measured points, and the line's ends are
            // placed on the circle at those angles.
            const double start = featureDegrees(directionDegrees(v.centre, v.a));
            const double end = featureDegrees(directionDegrees(v.centre, v.b));
            const Point ea = pointOnCircle(v.centre, v.radius, start);
            const Point eb = pointOnCircle(v.centre, v.radius, end);
            Feature& f = startFeature(into, FeatureKind::kCurveDim);
            f.values.reserve(45);
            addAttributes(f, c);
            add(f, v.centre);
            add(f, v.radius);
            add(f, start);
            add(f, end);
            addProjection(f, v.a, ea);
            addProjection(f, v.b, eb);
            addArrow(f, kArrowSlash, ea);
            addArrow(f, kArrowSlash, eb);
            addTextBlock(f, v.text.empty() ? std::nullopt : labelOf(v, s), ea, dimensionTextHeight(s), c);
            return;
          },
          [&](const Arrow& v) {
            Feature& f = startFeature(into, FeatureKind::kLabel);
            f.values.reserve(21);
            addAttributes(f, c);
            addPoints(f, {v.from, v.to});
            // A filled head at size 1 with an empty text block: two points and text flag 0 read
            // back through modelOf as kArrowKindOfLabel.
            add(f, std::int64_t{kArrowFilled});
            add(f, 1.0);
            addTextBlock(f, std::nullopt, v.from, dimensionTextHeight(s), c);
            return;
          },
          [&](const MarkSymbol& v) {
            Feature& f = startFeature(into, FeatureKind::kPointMarker);
            add(f, c.layer);
            add(f, c.colour);
            add(f, v.at);
            add(f, std::int64_t{markerOfMark(v.code)});
            add(f, 0.0);
            // Scale factor 1, as the nominal marker size.
            add(f, 1.0);
            return;
          },
          [&](const Group&) { startFeature(into, FeatureKind::kSfigLocate); },
      },
      shape);
}

Feature featureOf(const Shape& shape, const WriteCodes& codes, const WriteScale& scale) {
  Feature f;
  featureOf(shape, codes, scale, f);
  return f;
}

Feature clothoidFeatureOf(const ClothoidFeature& v, const WriteCodes& c) {
  // Flag 0 for a left turn, the inverse of modelOf.
  Feature f{FeatureKind::kClothoid, {}};
  addAttributes(f, c);
  add(f, v.base);
  add(f, v.parameter);
  add(f, std::int64_t{v.turnsLeft ? 0 : 1});
  add(f, v.angle);
  add(f, v.start);
  add(f, v.end);
  return f;
}

}  // namespace cad::sfc

namespace cad::sfc {

namespace {

// Whether two reals print alike.
bool sameReal(double a, double b, ParamType type) {
  // Values further apart than a relative 1e-6 (absolute below magnitude 1) differ outright. Nearer
  // ones are compared by their printed text, so 1.0000001 and 1.0 count as the same only if both
  // print alike.
  if (a == b) return true;
  if (!(std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)))) return false;
  std::string x, y;
  if (type == ParamType::kAngle) {
    appendAngle(x, a);
    appendAngle(y, b);
  } else {
    appendReal(x, a);
    appendReal(y, b);
  }
  return x == y;
}

}  // namespace

// Requires the same kind, the same number of values, and exactly as many values as the kind has
// parameter specs. Hatching features never compare equal. Value types must match position by
// position. Single reals are printed by their spec's type, real lists as plain reals, and all
// other values must be exactly equal.
bool sameValues(const Feature& a, const Feature& b) {
  if (a.kind != b.kind || a.values.size() != b.values.size()) return false;
  const std::span<const ParamSpec> specs = paramsOf(a.kind);
  if (a.kind == FeatureKind::kFillAreaStyleHatching || specs.size() != a.values.size()) return false;
  for (std::size_t k = 0; k < a.values.size(); ++k) {
    const Value& x = a.values[k];
    const Value& y = b.values[k];
    if (x.index() != y.index()) return false;
    if (const auto* r = std::get_if<double>(&x)) {
      if (!sameReal(*r, std::get<double>(y), specs[k].type)) return false;
    } else if (const auto* list = std::get_if<std::vector<double>>(&x)) {
      const auto& other = std::get<std::vector<double>>(y);
      if (list->size() != other.size()) return false;
      for (std::size_t i = 0; i < list->size(); ++i) {
        if (!sameReal((*list)[i], other[i], ParamType::kReal)) return false;
      }
    } else if (x != y) {
      return false;
    }
  }
  return true;
}

}  // namespace cad::sfc
