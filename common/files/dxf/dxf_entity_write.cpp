/*
 * Writes model entities as DXF tags. writeEntity picks the DXF type by the shape held. It starts
 * with writeHead (type, handle, reactors, carried dictionary, owner, layer, colour, carried
 * properties, lineweight), then writes the shape's own tags, and ends with writeTail, which puts
 * the suite's extended data before other applications' data carried from the file. carriedParts
 * splits a record, as the file had it, into those carried pieces, which come back through the
 * EntityFrame. Dimensions, arc dimensions and marks are drawn through a block: needsBlock,
 * blockPrefix and blockBase describe that block, and writeBlockContent fills it with plain
 * entities made from the shape's picture pieces.
 */
#include "common/files/dxf/dxf_entity_write.h"

#include <cmath>
#include <numbers>

#include "common/drawing/text_box.h"
#include "common/files/dxf/dxf_colors.h"
#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_extended_data.h"
#include "common/picture/picture_shapes.h"
#include "common/geometry/spline.h"

namespace cad::dxf {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// x, y and z go under code, code + 10 and code + 20 (10, 20, 30); z is written as 0.
void writePoint(TagWriter& out, int code, Point p) {
  out.real(code, p.x);
  out.real(code + 10, p.y);
  out.real(code + 20, 0);
}

// A point with the height the file had for it.
void writePoint(TagWriter& out, int code, Point p, const EntityFrame& frame) {
  // The z string is taken verbatim from the carried record, so a height the model drops is written
  // back as the file had it. Without such a string the point lies at 0.
  const std::string_view z = frame.carried != nullptr ? frame.carried->height(code + 20) : std::string_view();
  if (z.empty()) return writePoint(out, code, p);
  out.real(code, p.x);
  out.real(code + 10, p.y);
  out.raw(code + 20, z);
}

// The subclass and vertices of an open LWPOLYLINE, at its elevation when it has one.
void writePolylineBody(TagWriter& out, const std::vector<Point>& points, std::string_view elevation = {}) {
  out.raw(100, "AcDbPolyline");
  out.integer(90, static_cast<std::int64_t>(points.size()));
  // Flag 0 makes the polyline open. The elevation is written raw as read, and left out when it is
  // empty.
  out.integer(70, 0);
  if (!elevation.empty()) out.raw(38, elevation);
  for (const Point& p : points) {
    out.real(10, p.x);
    out.real(20, p.y);
  }
}

void writeColor(TagWriter& out, const Color& color) {
  // Both an index colour and a true colour are written, so a reader that knows only 62 still gets
  // the nearest index.
  out.integer(62, nearestIndex(color));
  out.integer(420, trueColorValue(color));
}

void writeCarried(TagWriter& out, const std::vector<CarriedTag>& tags) {
  for (const auto& [code, value] : tags) out.carried(code, value);
}

// The start of every entity: type, handle, reactors, dictionary, owner, layer, colour.
void writeHead(TagWriter& out, std::string_view type, const EntityFrame& frame, const Entity& entity) {
  const Color& color = entity.pen.color;
  out.raw(0, type);
  out.handle(5, frame.handle);
  if (!frame.reactors.empty()) {
    out.raw(102, "{ACAD_REACTORS");
    for (std::uint64_t h : frame.reactors) out.handle(330, h);
    out.raw(102, "}");
  }
  // The carried extension dictionary group goes before the owner, where it stood in the file.
  if (frame.carried != nullptr) writeCarried(out, frame.carried->dictionary);
  out.handle(330, frame.owner);
  out.raw(100, "AcDbEntity");
  out.text(8, frame.layer);
  // With keepColor the file's own colour tags (62, 420, 430) are written back as read, so for
  // example a by-layer colour stays by layer instead of becoming a fixed one.
  if (frame.carried != nullptr && frame.keepColor) {
    writeCarried(out, frame.carried->color);
  } else {
    writeColor(out, color);
  }
  bool ownWeight = false;
  if (frame.carried != nullptr) {
    writeCarried(out, frame.carried->properties);
    // A carried 370 already gives the lineweight, so no second 370 is written.
    for (const auto& [code, value] : frame.carried->properties) ownWeight = ownWeight || code == 370;
  }
  // The pen's width on paper, for programs that print lineweights.
  if (!ownWeight) out.integer(370, lineweightOf(entity));
}

void writeTail(TagWriter& out, const Entity& entity, const EntityFrame& frame) {
  // Extended data follows all of the entity's own tags: the suite's first, then the other
  // applications' groups carried from the file.
  writeOwnData(out, entity);
  if (frame.carried != nullptr) writeCarried(out, frame.carried->otherData);
}

// Horizontal (72) and vertical (73) alignment of an origin code.
std::pair<int, int> alignmentOf(int origin) {
  // Origins 0 to 8 are three columns in three rows; anything else counts as 0. Example: origin 5
  // gives horizontal 5 % 3 = 2 and vertical 5 / 3 + 1 = 2, and origin 0 gives (0, 1).
  if (origin < 0 || origin > 8) origin = 0;
  return {origin % 3, origin / 3 + 1};
}

template <class T>
void writeText(TagWriter& out, const T& text, double unit, const EntityFrame& frame) {
  // Sizes are model sizes times `unit`: the frame's scale for fixed texts, 1 for scalable ones.
  const double height = text.size.height * unit;
  const double width = text.size.width * unit;
  const TextMetrics metrics{height, width / 2};
  const auto box = textBox(text.text, text.at, text.angle, text.origin, metrics);
  const auto [horizontal, vertical] = alignmentOf(text.origin);
  out.raw(100, "AcDbText");
  // The box's first corner becomes the first alignment point (10), and the text's anchor becomes
  // the second (11).
  writePoint(out, 10, box[0], frame);
  out.real(40, height);
  out.text(1, text.text);
  out.real(50, text.angle);
  // The width factor is width over height, so width 2 at height 2.5 gives 0.8. A zero height
  // writes 1 instead of dividing by zero.
  out.real(41, height != 0 ? width / height : 1.0);
  out.raw(7, "Standard");
  out.integer(72, horizontal);
  writePoint(out, 11, text.at, frame);
  // Code 73 belongs after a second AcDbText marker, following 11, as the TEXT layout has it.
  out.raw(100, "AcDbText");
  out.integer(73, vertical);
}

Point dimensionLinePoint(const LinearDimension& d, Point p) {
  // Where the extension line from p meets the dimension line.
  const double c = std::cos(d.angle * kRadiansPerDegree);
  const double s = std::sin(d.angle * kRadiansPerDegree);
  // `along` is the distance from `through` along the line's direction, so the result is p
  // projected onto the dimension line. Example: angle 0, through (0, 5) and p (3, 0) give along 3
  // and the point (3, 5).
  const double along = (p.x - d.through.x) * c + (p.y - d.through.y) * s;
  return {d.through.x + along * c, d.through.y + along * s};
}

void writeSpline(TagWriter& out, const Polyline& p) {
  std::vector<Point> controls = splineBezierPoints(p.points);
  int degree = 3;
  std::vector<double> knots;
  // Below four control points the spline has degree 1, and a lone point is doubled. The knots run
  // 0 to n - 1 with the first and last doubled, so three controls give 0, 0, 1, 2, 2, which is n +
  // 2 knots.
  if (controls.size() < 4) {
    degree = 1;
    if (controls.size() == 1) controls.push_back(controls.front());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      knots.push_back(static_cast<double>(i));
      if (i == 0 || i + 1 == controls.size()) knots.push_back(static_cast<double>(i));
    }
  } else {
    // Four or more controls make a cubic with clamped knots: four at 0, each inner span end three
    // times, and four at the last. Example: 7 controls give 2 spans and the knots
    // 0,0,0,0,1,1,1,2,2,2,2, eleven of them, as 7 + 3 + 1 requires.
    const std::size_t spans = (controls.size() - 1) / 3;
    knots.assign(4, 0.0);
    for (std::size_t k = 1; k < spans; ++k) knots.insert(knots.end(), 3, static_cast<double>(k));
    knots.insert(knots.end(), 4, static_cast<double>(spans));
  }
  out.raw(100, "AcDbSpline");
  // With the normal (0, 0, 1) the spline lies in the drawing's plane.
  out.real(210, 0);
  out.real(220, 0);
  out.real(230, 1);
  out.integer(70, 8);  // planar
  out.integer(71, degree);
  out.integer(72, static_cast<std::int64_t>(knots.size()));
  out.integer(73, static_cast<std::int64_t>(controls.size()));
  // The fit points are written too, under 11 and counted by 74, after the control points under 10.
  out.integer(74, static_cast<std::int64_t>(p.points.size()));
  out.real(42, 1e-10);
  out.real(43, 1e-10);
  out.real(44, 1e-10);
  for (double k : knots) out.real(40, k);
  for (const Point& c : controls) writePoint(out, 10, c);
  for (const Point& f : p.points) writePoint(out, 11, f);
}

// The entities of one piece of a look, inside a block.
void writePiece(TagWriter& out, const picture::Piece& piece, const Color& color, std::uint64_t owner,
                std::uint64_t& next) {
  // Each block entity takes the next handle and advances `next`, so the caller's counter ends past
  // every handle written. Each entity is owned by `owner` and sits on layer 0.
  auto head = [&](std::string_view type) {
    out.raw(0, type);
    out.handle(5, next++);
    out.handle(330, owner);
    out.raw(100, "AcDbEntity");
    out.raw(8, "0");
    writeColor(out, color);  // the dimension's or mark's own, as readers that ignore "by block" show it
  };
  std::visit(Overloaded{
                 [&](const picture::Stroke& s) {
                   // Two points make a LINE, more make an open LWPOLYLINE, and one or none write
                   // nothing.
                   if (s.points.size() == 2) {
                     head("LINE");
                     out.raw(100, "AcDbLine");
                     writePoint(out, 10, s.points[0]);
                     writePoint(out, 11, s.points[1]);
                     return;
                   }
                   if (s.points.size() < 2) return;
                   head("LWPOLYLINE");
                   writePolylineBody(out, s.points);
                 },
                 [&](const picture::Ring& r) {
                   if (!r.filled) {
                     head("CIRCLE");
                     out.raw(100, "AcDbCircle");
                     writePoint(out, 10, r.centre);
                     out.real(40, r.radius);
                     return;
                   }
                   // A filled disc: a closed polyline of two half circles as wide as the radius.
                   head("LWPOLYLINE");
                   // Two vertices half a radius either side of the centre, each with bulge 1 (a
                   // half circle), closed by flag 1. The constant width 43 equals the radius, so
                   // the band reaches from centre to rim. Example: radius 2 gives vertices at x ±
                   // 1 and width 2, a band from radius 0 to 2.
                   out.raw(100, "AcDbPolyline");
                   out.integer(90, 2);
                   out.integer(70, 1);
                   out.real(43, r.radius);
                   for (double side : {-0.5, 0.5}) {
                     out.real(10, r.centre.x + side * r.radius);
                     out.real(20, r.centre.y);
                     out.real(42, 1.0);
                   }
                 },
                 [&](const picture::ArcStroke& a) {
                   head("ARC");
                   out.raw(100, "AcDbCircle");
                   writePoint(out, 10, a.centre);
                   out.real(40, a.radius);
                   out.raw(100, "AcDbArc");
                   out.real(50, a.start);
                   // The end angle is start plus sweep, so 30 and 90 give 120.
                   out.real(51, a.start + a.sweep);
                 },
                 [&](const picture::FilledPolygon& f) {
                   // A SOLID takes three or four corners; any other polygon writes nothing.
                   if (f.points.size() < 3 || f.points.size() > 4) return;
                   head("SOLID");
                   out.raw(100, "AcDbTrace");
                   // A four-sided solid takes its corners crosswise: 1, 2, 4, 3.
                   const std::size_t last = f.points.size() - 1;
                   writePoint(out, 10, f.points[0]);
                   writePoint(out, 11, f.points[1]);
                   writePoint(out, 12, f.points[last]);
                   // A triangle writes its last corner twice, under 12 and 13. Example: corners A,
                   // B, C, D give 10 A, 11 B, 12 D, 13 C.
                   writePoint(out, 13, f.points.size() == 4 ? f.points[2] : f.points[last]);
                 },
                 [&](const picture::Label& l) {
                   head("TEXT");
                   out.raw(100, "AcDbText");
                   writePoint(out, 10, l.box[0]);
                   out.real(40, l.height);
                   out.text(1, l.text);
                   out.real(50, l.angle);
                   out.raw(7, "Standard");
                   out.integer(72, l.column);
                   // The second alignment point follows the column: column 0 takes the box's first
                   // corner, column 2 its second, and any other the midpoint of both. Code 73 = 1
                   // sets the bottom.
                   const Point bottom = l.column == 0   ? l.box[0]
                                        : l.column == 2 ? l.box[1]
                                                        : Point{(l.box[0].x + l.box[1].x) / 2,
                                                                (l.box[0].y + l.box[1].y) / 2};
                   writePoint(out, 11, bottom);
                   out.raw(100, "AcDbText");
                   out.integer(73, 1);
                 },
             },
             piece);
}

}  // namespace

// Reads tags until the next 0 tag, the first tag's value being the type. Among the entity's own
// tags, the first value met for each code 30–38 goes into heights at code - 30, except that a
// POLYLINE's 30 goes into slot 8, beside 38. Also kept are the whole extension dictionary group,
// the reactor handles, the colour tags, some property tags and other applications' extended data.
// The suite's own extended data is skipped, because writeTail writes it through writeOwnData.
CarriedParts carriedParts(std::string_view recordText, std::size_t line) {
  CarriedParts parts;
  TagReader reader(recordText, "", line);
  Tag tag;
  bool first = true;
  enum { kOwn, kDictionary, kReactors, kOurData, kOtherData } state = kOwn;
  while (reader.next(tag)) {
    if (tag.code == 0 && !first) break;  // a VERTEX or ATTRIB of the entity
    if (first) parts.type = tag.value;
    first = false;
    if (tag.code >= 30 && tag.code <= 38 && state == kOwn) {
      const int at = parts.type == "POLYLINE" && tag.code == 30 ? 8 : tag.code - 30;
      if (parts.heights[at].empty()) parts.heights[at] = tag.value;
    }
    // Each 1001 starts one application's group: the suite's is skipped, and any other is kept
    // together with its 1001 tag. A later 1001 can switch either way.
    if (tag.code == 1001) state = tag.value == kAppName ? kOurData : kOtherData;
    switch (state) {
      case kOurData: continue;
      case kOtherData: parts.otherData.emplace_back(tag.code, tag.value); continue;
      case kDictionary:
        parts.dictionary.emplace_back(tag.code, tag.value);
        // The group is kept with both braces, and its closing 102 returns to the entity's own
        // tags.
        if (tag.code == 102) state = kOwn;
        continue;
      case kReactors:
        // Only the reactor handles are kept, not the braces.
        if (tag.code == 102) state = kOwn;
        else if (tag.code == 330) parts.reactors.emplace_back(tag.code, tag.value);
        continue;
      case kOwn: break;
    }
    if (tag.code == 102 && tag.value == "{ACAD_XDICTIONARY") {
      state = kDictionary;
      parts.dictionary.emplace_back(tag.code, tag.value);
    } else if (tag.code == 102 && tag.value == "{ACAD_REACTORS") {
      state = kReactors;
    } else if (tag.code == 62 || tag.code == 420 || tag.code == 430) {
      parts.color.emplace_back(tag.code, tag.value);
    } else if (tag.code == 6 || tag.code == 48 || tag.code == 60 || tag.code == 370 || tag.code == 440 ||
               tag.code == 284) {
      parts.properties.emplace_back(tag.code, tag.value);
    }
  }
  return parts;
}

bool writtenAsPoint(const Entity& entity, const CarriedParts* carried) {
  const auto* mark = std::get_if<MarkSymbol>(&entity.shape);
  // A plain mark (code 0) that was read from a POINT record goes back out as a POINT; other marks
  // become an INSERT of their block.
  return mark != nullptr && mark->code == 0 && carried != nullptr && carried->type == "POINT";
}

bool needsBlock(const Shape& shape) {
  return std::holds_alternative<LinearDimension>(shape) || std::holds_alternative<ArcDimension>(shape) ||
         std::holds_alternative<MarkSymbol>(shape);
}

const char* blockPrefix(const Shape& shape) {
  return std::holds_alternative<LinearDimension>(shape) ? "*D" : "*U";  // an INSERT's block is *U
}

int lineweightOf(const Entity& entity) {
  // These are the DXF lineweights in hundredths of a millimetre, and the paper pen width times 100
  // is matched to the nearest. Example: 0.27 gives 27, which is nearer 25 (2 away) than 30 (3
  // away). On a tie the strict < keeps the thinner weight.
  static constexpr int kStandard[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  const double wanted = picture::paperPenWidth(entity) * 100;
  int best = kStandard[0];
  for (int w : kStandard) {
    if (std::abs(w - wanted) < std::abs(best - wanted)) best = w;
  }
  return best;
}

Point blockBase(const Shape& shape) {
  // A mark's block is based at the mark, matching its INSERT at m.at. Other blocks are based at
  // the origin, so the arc dimension's INSERT at (0, 0) leaves the block's pieces where they are
  // drawn.
  if (const auto* mark = std::get_if<MarkSymbol>(&shape)) return mark->at;
  return {};
}

void writeEntity(TagWriter& out, const Entity& entity, const Drawing& drawing, const EntityFrame& frame) {
  std::visit(
      Overloaded{
          [&](const Line& l) {
            writeHead(out, "LINE", frame, entity);
            out.raw(100, "AcDbLine");
            writePoint(out, 10, l.p1, frame);
            writePoint(out, 11, l.p2, frame);
          },
          [&](const Circle& c) {
            writeHead(out, "CIRCLE", frame, entity);
            out.raw(100, "AcDbCircle");
            writePoint(out, 10, c.centre, frame);
            out.real(40, c.radius);
          },
          [&](const Arc& a) {
            writeHead(out, "ARC", frame, entity);
            out.raw(100, "AcDbCircle");
            writePoint(out, 10, a.centre, frame);
            out.real(40, a.radius);
            out.raw(100, "AcDbArc");
            out.real(50, a.startAngle);
            out.real(51, a.endAngle);
          },
          [&](const Polyline& p) {
            // A polyline of 0 or 1 points becomes a POINT, at its only point or at the origin.
            if (p.points.size() < 2) {
              // Nothing to draw a line of: a point where it is, the points in the suite's values.
              writeHead(out, "POINT", frame, entity);
              out.raw(100, "AcDbPoint");
              writePoint(out, 10, p.points.empty() ? Point{} : p.points.front());
            } else if (p.kind == 2) {
              writeHead(out, "SPLINE", frame, entity);
              writeSpline(out, p);
            } else {
              writeHead(out, "LWPOLYLINE", frame, entity);
              writePolylineBody(out, p.points, frame.carried != nullptr ? frame.carried->height(38) : std::string_view());
            }
          },
          [&](const FixedText& t) {
            writeHead(out, "TEXT", frame, entity);
            writeText(out, t, frame.scale, frame);
          },
          [&](const ScalableText& t) {
            writeHead(out, "TEXT", frame, entity);
            writeText(out, t, 1.0, frame);
          },
          [&](const LinearDimension& d) {
            writeHead(out, "DIMENSION", frame, entity);
            out.raw(100, "AcDbDimension");
            out.text(2, frame.block);
            // The two extension line origins are projected onto the dimension line. Code 10 takes
            // the second projection, and 11, the text's middle point, takes the midpoint of both.
            // Example: angle 0 through (0, 5) with p1 (0, 0) and p2 (4, 0) gives 10 at (4, 5) and
            // 11 at (2, 5).
            const Point a = dimensionLinePoint(d, d.p1);
            const Point b = dimensionLinePoint(d, d.p2);
            writePoint(out, 10, b);
            writePoint(out, 11, {(a.x + b.x) / 2, (a.y + b.y) / 2});
            out.integer(70, 32);  // rotated, its block used by this dimension alone
            out.text(1, d.text);
            out.text(3, frame.dimensionStyle);
            out.raw(100, "AcDbAlignedDimension");
            writePoint(out, 13, d.p1);
            writePoint(out, 14, d.p2);
            out.real(50, d.angle);
            out.raw(100, "AcDbRotatedDimension");
          },
          [&](const ArcDimension&) {
            // The block that shows it, inserted: every program draws it, where some draw
            // no angular DIMENSION with a text of its own and others stop at ARC_DIMENSION.
            writeHead(out, "INSERT", frame, entity);
            out.raw(100, "AcDbBlockReference");
            out.text(2, frame.block);
            writePoint(out, 10, Point{0, 0});
          },
          [&](const Arrow& a) {
            writeHead(out, "LEADER", frame, entity);
            out.raw(100, "AcDbLeader");
            out.text(3, frame.dimensionStyle);
            out.integer(71, 1);  // with an arrowhead, at the first vertex
            out.integer(72, 0);
            out.integer(73, 3);  // no annotation
            out.integer(74, 0);
            out.integer(75, 0);
            out.real(40, 0);
            out.real(41, 0);
            // There are two vertices, and the arrowhead sits on `from`, the first.
            out.integer(76, 2);
            writePoint(out, 10, a.from);
            writePoint(out, 10, a.to);
            // The arrowhead as long as the suite draws it, whatever the dimension style says.
            out.raw(1001, "ACAD");
            out.raw(1000, "DSTYLE");
            out.raw(1002, "{");
            // These override values of the ACAD DSTYLE group: code 41, the arrow size, becomes the
            // suite's head length times the frame's scale, and code 40, the overall dimension
            // scale, becomes 1 so the style does not scale the arrow again.
            out.integer(1070, 41);
            out.real(1040, picture::Looks::kArrowHeadLength * frame.scale);
            out.integer(1070, 40);
            out.real(1040, 1.0);
            out.raw(1002, "}");
          },
          [&](const MarkSymbol& m) {
            if (writtenAsPoint(entity, frame.carried)) {
              writeHead(out, "POINT", frame, entity);
              out.raw(100, "AcDbPoint");
              writePoint(out, 10, m.at, frame);
              return;
            }
            writeHead(out, "INSERT", frame, entity);
            out.raw(100, "AcDbBlockReference");
            out.text(2, frame.block);
            writePoint(out, 10, m.at, frame);
          },
          [&](const Group&) {},
      },
      entity.shape);
  (void)drawing;
  // Every shape ends with its extended data, after its own tags.
  writeTail(out, entity, frame);
}

void writeBlockContent(TagWriter& out, const Entity& entity, const Drawing& drawing, std::uint64_t owner,
                       std::uint64_t& next) {
  // Each piece of the shape's picture, at the drawing's scale factor, becomes entities in the
  // entity's pen colour, owned by `owner`.
  for (const picture::Piece& piece : picture::piecesOf(entity.shape, drawing, picture::scaleFactor(drawing))) {
    writePiece(out, piece, entity.pen.color, owner, next);
  }
}

}  // namespace cad::dxf
