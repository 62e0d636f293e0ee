/*
 * Turns the tags of one DXF entity record into model entities. splitRecordInto separates the
 * record's own tags from the suite's extended data and drops other applications' data.
 * readEntityInto then builds shapes by entity type through helpers that read values via Entry. It
 * takes the colour and layer from the ReadContext, lets the suite's own data replace the shapes,
 * and throws DrawingFileError for any shape outside the native number bounds. Records it cannot
 * model, such as paper space entities, 3-D polylines, meshes or unknown types, yield no entities.
 */
#include "common/files/dxf/dxf_entity_read.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "common/drawing/number_bounds.h"
#include "common/drawing/drawing_file_error.h"
#include "common/files/dxf/dxf_code_page.h"
#include "common/files/dxf/dxf_colors.h"
#include "common/files/dxf/dxf_extended_data.h"
#include "common/geometry/b_spline.h"
#include "common/geometry/rotation.h"
#include "common/numbers/number_format.h"

namespace cad::dxf {

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
// Samples per knot span of a spline given by control points alone.
constexpr int kSplineSamples = 16;

// The tags of one entity with lookups by group code.
class Entry {
 public:
  Entry(const RecordTags& tags, const TagReader& reader) : tags_(tags), reader_(reader) {}

  // Only the first record's tags are searched, because a later 0 tag (a VERTEX or SEQEND) stops
  // the scan. When a code repeats, the first one wins.
  const Tag* find(int code) const {
    for (const Tag& tag : tags_.own) {
      if (tag.code == 0 && &tag != &tags_.own.front()) break;  // the next record (a vertex)
      if (tag.code == code) return &tag;
    }
    return nullptr;
  }
  double real(int code, double fallback = 0) const {
    const Tag* tag = find(code);
    return tag == nullptr ? fallback : reader_.real(*tag);
  }
  std::int64_t integer(int code, std::int64_t fallback = 0) const {
    const Tag* tag = find(code);
    return tag == nullptr ? fallback : reader_.integer(*tag);
  }
  // y is stored ten codes above x: point(13) reads codes 13 and 23, and an absent code reads as 0.
  Point point(int code) const { return {real(code), real(code + 10)}; }
  std::string text(int code) const {
    const Tag* tag = find(code);
    // Carets are decoded before escapes, and an absent tag gives an empty string.
    return tag == nullptr ? std::string() : decodeEscapes(decodeCarets(tag->value));
  }
  const std::vector<Tag>& tags() const { return tags_.own; }
  const TagReader& reader() const { return reader_; }

 private:
  const RecordTags& tags_;
  const TagReader& reader_;
};

// The extrusion of an entity: (0, 0, 1) unless it says otherwise.
struct Extrusion {
  bool plain = true;     // (0, 0, 1)
  bool mirrored = false;  // (0, 0, -1): x of the entity's own coordinates is -x
};
Extrusion extrusionOf(const Entry& entry) {
  // A missing extrusion reads as (0, 0, 1).
  const double x = entry.real(210, 0), y = entry.real(220, 0), z = entry.real(230, 1);
  // Only extrusions along the z axis are recognised: (0, 0, 2) counts as plain and (0, 0, -1) as
  // mirrored. A tilted one is neither, and then circles, arcs, polylines and texts give no entity.
  if (x == 0 && y == 0 && z > 0) return {};
  if (x == 0 && y == 0 && z < 0) return {false, true};
  return {false, false};
}

// Reversing z flips the entity's x axis, so only x changes sign.
Point fromOcs(Point p, const Extrusion& e) { return e.mirrored ? Point{-p.x, p.y} : p; }

Arc arcThrough(Point a, Point b, double bulge) {
  // The arc from a to b that turns by 4·atan(bulge), counterclockwise when positive.
  const double theta = 4 * std::atan(bulge);
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  // The chord equals 2r·sin(θ/2). For example, bulge 1 gives θ = π, so a chord of 2 gives radius
  // 1.
  const double radius = chord / (2 * std::sin(std::abs(theta) / 2));
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  // Distance from the chord's middle to the centre, towards the left of a->b when the
  // arc turns counterclockwise by less than a half turn.
  const double offset = radius * std::cos(std::abs(theta) / 2);
  // The centre lies left of a→b for a counterclockwise arc under a half turn, and for a clockwise
  // arc over one. For bulge ±1 the offset is about 0, so the sign hardly matters.
  const double sign = (bulge > 0) == (std::abs(theta) < std::numbers::pi) ? 1 : -1;
  const Point left{-(b.y - a.y) / chord, (b.x - a.x) / chord};
  const Point centre{mid.x + sign * offset * left.x, mid.y + sign * offset * left.y};
  const double angleA = std::atan2(a.y - centre.y, a.x - centre.x) * kDegreesPerRadian;
  const double angleB = std::atan2(b.y - centre.y, b.x - centre.x) * kDegreesPerRadian;
  // Arcs run counterclockwise from start to end, so a clockwise segment swaps its ends. Bulge -1
  // from (0,0) to (2,0) gives centre (1,0), radius 1, start 0° and end 180°: the upper half.
  if (bulge > 0) return {centre, radius, wrapDegrees(angleA), wrapDegrees(angleB)};
  return {centre, radius, wrapDegrees(angleB), wrapDegrees(angleA)};
}

struct Vertex {
  Point at;
  double bulge = 0;
};

// A polyline's pieces: straight runs as polylines, segments with a bulge as arcs.
std::vector<Shape> polylinePieces(const std::vector<Vertex>& vertices, bool closed) {
  std::vector<Shape> out;
  auto addRun = [&out](std::vector<Point> points) {
    Shape shape{std::in_place_type<Polyline>};
    std::get<Polyline>(shape).points = std::move(points);
    out.push_back(std::move(shape));
  };
  // With no vertices, one empty polyline is returned, so the result is never empty.
  if (vertices.empty()) {
    addRun({});
    return out;
  }
  std::vector<Point> run{vertices[0].at};
  // A closed polyline adds the segment from the last vertex back to the first, bent by that last
  // vertex's bulge.
  const std::size_t segments = closed ? vertices.size() : vertices.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const Vertex& a = vertices[i];
    const Point b = vertices[(i + 1) % vertices.size()].at;
    // A straight segment, or a zero-length one where an arc would have radius 0 and divide by
    // zero, just extends the run.
    if (a.bulge == 0 || a.at == b) {
      run.push_back(b);
      continue;
    }
    // The run is emitted only once it holds a segment, and the arc then starts a new run at its
    // end. For vertices A, B (with a bulge), C and D this gives polyline A–B, arc B–C, then
    // polyline C–D.
    if (run.size() >= 2) addRun(run);
    Shape arc{std::in_place_type<Arc>};
    std::get<Arc>(arc) = arcThrough(a.at, b, a.bulge);
    out.push_back(std::move(arc));
    run = {b};
  }
  // The last run is kept if it has a segment, or if nothing else was made: a single open vertex
  // gives a one-point polyline.
  if (run.size() >= 2 || out.empty()) addRun(run);
  return out;
}

std::vector<Shape> lwpolyline(const Entry& entry, const Extrusion& extrusion) {
  std::vector<Vertex> vertices;
  for (const Tag& tag : entry.tags()) {
    // Each 10 starts a vertex, and the 20 and 42 tags after it fill that vertex in. Any 20 or 42
    // before the first 10 is ignored.
    if (tag.code == 10) {
      vertices.push_back({{entry.reader().real(tag), 0}, 0});
    } else if (tag.code == 20 && !vertices.empty()) {
      vertices.back().at.y = entry.reader().real(tag);
    } else if (tag.code == 42 && !vertices.empty()) {
      vertices.back().bulge = entry.reader().real(tag);
    }
  }
  for (Vertex& v : vertices) {
    v.at = fromOcs(v.at, extrusion);
    // Mirroring reverses the turning direction, so each bulge changes sign.
    if (extrusion.mirrored) v.bulge = -v.bulge;
  }
  // Bit 1 of code 70 closes the polyline.
  return polylinePieces(vertices, (entry.integer(70) & 1) != 0);
}

// A 2-D POLYLINE with its VERTEX records; nothing for 3-D polylines and meshes.
std::optional<std::vector<Shape>> oldPolyline(const Entry& entry, const Extrusion& extrusion) {
  const std::int64_t flags = entry.integer(70);
  // Flag 8 (3-D polyline), 16 (polygon mesh) or 64 (polyface mesh) gives nullopt, and the record
  // then yields no entity.
  if ((flags & (8 | 16 | 64)) != 0) return std::nullopt;
  std::vector<Vertex> vertices;
  bool inVertex = false;
  bool skip = false;
  const TagReader& reader = entry.reader();
  const auto& tags = entry.tags();
  // This skips the POLYLINE's own 0 tag. Each later 0 tag either opens a VERTEX or, as with
  // SEQEND, stops vertex reading.
  for (std::size_t i = 1; i < tags.size(); ++i) {
    const Tag& tag = tags[i];
    if (tag.code == 0) {
      inVertex = tag.value == "VERTEX";
      skip = false;
      if (inVertex) vertices.push_back({});
      continue;
    }
    if (!inVertex) continue;
    if (tag.code == 10) vertices.back().at.x = reader.real(tag);
    if (tag.code == 20) vertices.back().at.y = reader.real(tag);
    if (tag.code == 42) vertices.back().bulge = reader.real(tag);
    // Frame points of a spline-fitted polyline are not on the curve.
    if (tag.code == 70 && (reader.integer(tag) & 16) != 0 && !skip) {
      skip = true;
      vertices.pop_back();
      inVertex = false;
    }
  }
  for (Vertex& v : vertices) {
    v.at = fromOcs(v.at, extrusion);
    if (extrusion.mirrored) v.bulge = -v.bulge;
  }
  return polylinePieces(vertices, (flags & 1) != 0);
}

std::optional<Shape> spline(const Entry& entry) {
  std::vector<Point> fit, controls;
  std::vector<double> knots, weights;
  const TagReader& reader = entry.reader();
  for (const Tag& tag : entry.tags()) {
    switch (tag.code) {
      case 10: controls.push_back({reader.real(tag), 0}); break;
      case 20: if (!controls.empty()) controls.back().y = reader.real(tag); break;
      case 11: fit.push_back({reader.real(tag), 0}); break;
      case 21: if (!fit.empty()) fit.back().y = reader.real(tag); break;
      case 40: knots.push_back(reader.real(tag)); break;
      case 41: weights.push_back(reader.real(tag)); break;
      default: break;
    }
  }
  // Two or more fit points win, and the result is a polyline through them. Otherwise the curve is
  // sampled from the degree (71, default 3), control points, knots and weights.
  if (fit.size() >= 2) return Polyline{fit, 2};
  auto sampled = sampleBSpline(static_cast<int>(entry.integer(71, 3)), controls, knots, weights,
                               kSplineSamples);
  // When sampling fails, the SPLINE yields no entity.
  if (!sampled) return std::nullopt;
  return Polyline{*sampled, 0};
}

// Origin code of a text from its horizontal (72) and vertical (73) alignment.
int originOf(std::int64_t horizontal, std::int64_t vertical) {
  // Origins 0..8 run row by row from the baseline, with columns left, centre and right. Vertical 0
  // and 1 give row 0, 2 gives row 1 and 3 gives row 2. Horizontal 3 and 5 stay in column 0. For
  // example, horizontal 2 with vertical 3 gives 2·3+2 = 8.
  int column = 0;
  int row = 0;
  if (horizontal == 1) column = 1;
  if (horizontal == 2) column = 2;
  if (horizontal == 4) column = 1, row = 1;  // "middle": centred both ways
  if (horizontal != 4) {
    if (vertical == 2) row = 1;
    if (vertical == 3) row = 2;
  }
  return row * 3 + column;
}

// The plain text of an MTEXT: paragraphs become line feeds, formatting goes.
std::string plainMtext(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Braces only group formatting and are dropped. A backslash at the very end is kept as it
    // stands.
    if (c == '{' || c == '}') continue;
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const char code = text[++i];
    switch (code) {
      case 'P': out += '\n'; break;
      case '~': out += ' '; break;
      case '\\': case '{': case '}': out += code; break;
      case 'S': {  // stacked text "a^b" or "a/b" up to ';'
        const std::size_t end = text.find(';', i);
        std::string stacked = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        for (char& s : stacked) {
          // "\S1#2;" becomes "1/2".
          if (s == '^' || s == '#') s = '/';
        }
        out += stacked;
        i = end == std::string::npos ? text.size() : end;
        break;
      }
      case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'h': case 'Q': case 'q':
      case 'T': case 't': case 'W': case 'w': case 'p': {  // a setting up to ';'
        // "\H2.5x;" vanishes entirely. Without a ';', the rest of the text is dropped as well.
        const std::size_t end = text.find(';', i);
        i = end == std::string::npos ? text.size() : end;
        break;
      }
      case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;  // on/off switches
      // Any other code is kept as written, backslash included.
      default: out += '\\', out += code; break;
    }
  }
  return out;
}

int mtextOrigin(std::int64_t attachment) {
  // 1..9: top-left .. bottom-right, row by row from the top.
  static const int origins[] = {6, 6, 7, 8, 3, 4, 5, 0, 1, 2};
  // Indexed by attachment, with index 0 unused. Values outside 1..9 fall back to 6 (top-left).
  // Attachment 5 (middle centre) gives 4.
  return attachment >= 1 && attachment <= 9 ? origins[attachment] : 6;
}

std::string measuredText(const std::string& text, double measurement) {
  const std::string value = dimensionValueText(measurement);
  // An empty text shows the measurement alone. Only the first "<>" is replaced, and a text without
  // one stands unchanged.
  if (text.empty()) return value;
  const std::size_t at = text.find("<>");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + 2);
}

std::optional<Shape> dimension(const Entry& entry) {
  // Only the low three bits of code 70 give the type: 0 is rotated and 1 is aligned. Any other
  // type yields nullopt.
  const std::int64_t type = entry.integer(70) & 7;
  if (type != 0 && type != 1) return std::nullopt;
  LinearDimension d;
  d.p1 = entry.point(13);
  d.p2 = entry.point(14);
  d.through = entry.point(10);
  // An aligned dimension measures along p1→p2, so its angle is that direction; a rotated one takes
  // its angle from code 50.
  d.angle = type == 0 ? entry.real(50)
                      : std::atan2(d.p2.y - d.p1.y, d.p2.x - d.p1.x) * kDegreesPerRadian;
  const double radians = d.angle / kDegreesPerRadian;
  // The measurement is the projection of p1→p2 onto the dimension's direction. With p1 (0,0), p2
  // (3,4) and 0°, it measures 3.
  const double measured = std::abs((d.p2.x - d.p1.x) * std::cos(radians) +
                                   (d.p2.y - d.p1.y) * std::sin(radians));
  // The file's own actual measurement (42) is preferred over the computed one, sign dropped.
  const Tag* actual = entry.find(42);
  d.text = measuredText(entry.text(1), actual != nullptr ? std::abs(entry.reader().real(*actual)) : measured);
  return d;
}

std::optional<Shape> leader(const Entry& entry) {
  std::vector<Point> vertices;
  for (const Tag& tag : entry.tags()) {
    if (tag.code == 10) vertices.push_back({entry.reader().real(tag), 0});
    if (tag.code == 20 && !vertices.empty()) vertices.back().y = entry.reader().real(tag);
  }
  // Only a leader with exactly two vertices and its arrowhead on (71 not 0, default 1) becomes an
  // Arrow.
  if (vertices.size() != 2 || entry.integer(71, 1) == 0) return std::nullopt;
  return Arrow{vertices[0], vertices[1], 0};
}

template <class T>
T textOf(const Entry& entry, double scale, bool fixed) {
  T text;
  text.text = entry.text(1);
  const std::int64_t horizontal = entry.integer(72);
  const std::int64_t vertical = entry.integer(73);
  text.origin = originOf(horizontal, vertical);
  const bool aligned = horizontal == 0 && vertical == 0;
  const bool stretched = horizontal == 3 || horizontal == 5;
  // Left-baseline text, and aligned or fitted text (horizontal 3 or 5), is placed at point 10.
  // Other alignments use point 11 when present.
  text.at = aligned || stretched || entry.find(11) == nullptr ? entry.point(10) : entry.point(11);
  text.angle = entry.real(50);
  const double height = entry.real(40);
  const double factor = entry.real(41, 1);
  const double unit = fixed ? scale : 1;
  // For fixed text, sizes are divided by the drawing scale: height 5 at scale 100 gives 0.05. The
  // first size also multiplies by the width factor (41, default 1).
  text.size = TextSize{height * factor / unit, height / unit, 0, 0};
  return text;
}

}  // namespace

RecordTags splitRecord(std::string_view text, std::size_t line, const std::string& source) {
  RecordTags out;
  splitRecordInto(text, line, source, out);
  return out;
}

void splitRecordInto(std::string_view text, std::size_t line, const std::string& source, RecordTags& out) {
  // Cleared first, so one RecordTags can be reused record after record.
  out.own.clear();
  out.ours.clear();
  out.oursLine = 0;
  TagReader reader(text, source, line);
  Tag tag;
  bool inOurs = false;
  bool inData = false;
  while (reader.next(tag)) {
    if (tag.code == 1001) {
      inData = true;
      // Only the suite's application name is kept. The data of any other 1001 is skipped until the
      // next application or 0 tag.
      inOurs = tag.value == kAppName;
      // With several groups under the suite's name, the last one sets oursLine.
      if (inOurs) out.oursLine = tag.line;
      continue;
    }
    // A 0 tag starts a sub-record such as a VERTEX, so extended data never runs across records.
    if (tag.code == 0) inData = false, inOurs = false;
    if (inOurs) {
      out.ours.push_back(tag);
    } else if (!inData) {
      out.own.push_back(tag);
    }
  }
}

Color entityColor(const std::vector<Tag>& tags, const TagReader& reader, const ReadContext& context) {
  std::optional<std::int64_t> index;
  std::string layer = "0";
  for (const Tag& tag : tags) {
    if (tag.code == 0 && &tag != &tags.front()) break;
    // A true colour (420) wins over any index, wherever it appears among the first record's tags.
    if (tag.code == 420) return colorOfTrueValue(reader.integer(tag));
    if (tag.code == 62) index = reader.integer(tag);
    if (tag.code == 8) layer = std::string(tag.value);
  }
  // A missing index or 256 takes the layer's colour from the context, defaulting to layer "0", and
  // an unknown layer gives Color{}. Index 0 goes to colorOfIndex and so gives white. A negative
  // index is read as its absolute value.
  if (!index || *index == 256) {
    const auto found = context.layerColors.find(layer);
    return found == context.layerColors.end() ? Color{} : found->second;
  }
  return colorOfIndex(static_cast<int>(std::abs(*index)));
}

std::vector<Entity> readEntity(std::string_view text, std::size_t line, const ReadContext& context,
                               const std::string& source, const WarningSink& warn) {
  std::vector<Entity> out;
  readEntityInto(text, line, context, source, warn, out);
  return out;
}

void readEntityInto(std::string_view text, std::size_t line, const ReadContext& context, const std::string& source,
                    const WarningSink& warn, std::vector<Entity>& out) {
  out.clear();
  // One entity after another: the room of the last one's tags is used again.
  thread_local RecordTags tags;
  // The tags stay valid only until the next call on this thread, and Entry holds a reference to
  // them.
  splitRecordInto(text, line, source, tags);
  // A record with no own tags yields nothing.
  if (tags.own.empty()) return;
  TagReader reader(text, source, line);
  const Entry entry(tags, reader);
  const std::string_view type = tags.own.front().value;
  if (entry.integer(67) != 0) return;  // paper space: carried as it is
  const Extrusion extrusion = extrusionOf(entry);
  const double scale = context.scale;

  // One entity after another: the room of the last one's shapes is used again.
  thread_local std::vector<Shape> shapes;
  shapes.clear();
  // LINE, SPLINE, DIMENSION, LEADER and POINT ignore the extrusion. Circles, arcs and polylines
  // accept a plain or mirrored extrusion, and texts accept only a plain one.
  if (type == "LINE") {
    shapes.push_back(Line{entry.point(10), entry.point(11)});
  } else if (type == "CIRCLE" && (extrusion.plain || extrusion.mirrored)) {
    shapes.push_back(Circle{fromOcs(entry.point(10), extrusion), entry.real(40)});
  } else if (type == "ARC" && (extrusion.plain || extrusion.mirrored)) {
    double start = entry.real(50), end = entry.real(51);
    // Mirroring maps an angle a to 180 - a and reverses direction, so the ends swap: 0°..90°
    // becomes 90°..180°.
    if (extrusion.mirrored) std::tie(start, end) = std::pair{180 - end, 180 - start};
    shapes.push_back(Arc{fromOcs(entry.point(10), extrusion), entry.real(40), start, end});
  } else if (type == "LWPOLYLINE" && (extrusion.plain || extrusion.mirrored)) {
    shapes = lwpolyline(entry, extrusion);
  } else if (type == "POLYLINE" && (extrusion.plain || extrusion.mirrored)) {
    auto pieces = oldPolyline(entry, extrusion);
    if (!pieces) return;
    shapes = std::move(*pieces);
  } else if (type == "SPLINE") {
    auto shape = spline(entry);
    if (!shape) return;
    shapes.push_back(std::move(*shape));
  } else if (type == "TEXT" && extrusion.plain) {
    shapes.push_back(textOf<FixedText>(entry, scale, true));
  } else if (type == "MTEXT" && extrusion.plain) {
    std::string content;
    for (const Tag& tag : entry.tags()) {
      // The text is the 3 chunks in order, then the first 1 tag, all decoded together.
      if (tag.code == 3) content += tag.value;
    }
    if (const Tag* last = entry.find(1)) content += last->value;
    FixedText t;
    t.text = plainMtext(decodeEscapes(decodeCarets(content)));
    t.at = entry.point(10);
    t.origin = mtextOrigin(entry.integer(71, 1));
    // A direction vector (11, 21) overrides the rotation in code 50.
    t.angle = entry.find(11) != nullptr
                  ? std::atan2(entry.real(21), entry.real(11)) * kDegreesPerRadian
                  : entry.real(50);
    const double height = entry.real(40);
    // MTEXT height is always divided by the scale, with no width factor applied.
    t.size = TextSize{height / scale, height / scale, 0, 0};
    shapes.push_back(std::move(t));
  } else if (type == "DIMENSION") {
    // Other kinds of dimension are carried, unless they are the suite's arc dimensions.
    auto shape = dimension(entry);
    if (shape) {
      shapes.push_back(std::move(*shape));
    } else if (tags.ours.empty()) {
      return;
    }
  } else if (type == "LEADER") {
    auto shape = leader(entry);
    if (!shape) return;
    shapes.push_back(std::move(*shape));
  } else if (type == "POINT") {
    shapes.push_back(MarkSymbol{entry.point(10), 0});
  } else if (type != "INSERT") {
    return;
  }

  Entity first;
  first.pen.color = entityColor(tags.own, reader, context);
  // A layer missing from the context goes to model layer 0.
  const std::string layerName = entry.find(8) != nullptr ? std::string(entry.find(8)->value) : "0";
  const auto number = context.layerNumbers.find(layerName);
  first.layer = number == context.layerNumbers.end() ? 0 : number->second;

  // The suite's own values: what DXF has no place for.
  if (!tags.ours.empty()) {
    ExtendedData data(tags.ours, reader);
    // When readOwnData gives nothing, the shapes read above stand.
    if (auto own = readOwnData(data, type, shapes, first.pen, scale, warn)) {
      shapes = std::move(*own);
      // The suite's dimensions show their text as it stands.
      for (Shape& shape : shapes) {
        if (auto* d = std::get_if<LinearDimension>(&shape)) d->text = entry.text(1);
        // An arc dimension takes its code-1 text only when it comes from a DIMENSION record.
        if (auto* d = std::get_if<ArcDimension>(&shape); d != nullptr && type == "DIMENSION") d->text = entry.text(1);
      }
    }
  }
  if (shapes.empty()) return;
  // The bounds the native file keeps, so that whatever is read can be saved again.
  for (const Shape& shape : shapes) {
    // A single out-of-bounds shape aborts the whole read with the record's line; it is not
    // skipped.
    if (const auto bad = numberOutOfBounds(shape)) {
      throw DrawingFileError(source + ": line " + std::to_string(line) + ": " + std::string(type) +
                             " " + bad->text());
    }
  }

  // Each shape becomes a separate entity, in order, sharing the first one's layer and pen.
  for (Shape& shape : shapes) out.push_back(Entity{0, first.layer, first.pen, std::move(shape)});
}

}  // namespace cad::dxf
