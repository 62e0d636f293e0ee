/*
 * Reads and writes the suite's own XDATA values for entities, groups, layers and the drawing. Each
 * writer puts out 1001 with the application name, then a 1000 word naming what follows, then a
 * fixed run of 1070, 1071, 1040, 1010 and 1002 tags. The matching reader takes the same run
 * through ExtendedData, whose take checks each group code in turn and moves a cursor on, so every
 * reader must follow its writer's order exactly. Faults surface as ExtendedDataError: readOwnData
 * turns one into a warning and nullopt, and readGroupData drops only the faulty attribute.
 */
#include "common/files/dxf/dxf_extended_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/drawing/number_bounds.h"
#include "common/files/dxf/dxf_colors.h"
#include "common/files/dxf/dxf_content.h"

namespace cad::dxf {

namespace {

// XDATA texts are at most 255 bytes; longer texts go in pieces, cut between characters.
constexpr std::size_t kPiece = 240;

// Names written for each attribute type, indexed by the position of the attribute value's
// alternative; this order must follow the alternatives of Attribute's value and the names
// readGroupData accepts.
constexpr const char* kAttributeTypes[] = {"text", "int16", "int32", "double", "boolean"};

// Writes the byte length as 1071, then 1000 pieces of at most kPiece bytes, which longText joins
// until that length is reached. The do loop writes one piece even for an empty text, so a length
// of 0 is followed by one empty 1000, which longText's own do loop also takes.
void writeLongText(TagWriter& out, std::string_view text) {
  out.integer(1071, static_cast<std::int64_t>(text.size()));
  std::size_t at = 0;
  do {
    std::size_t end = std::min(text.size(), at + kPiece);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    out.text(1000, text.substr(at, end - at));
    at = end;
  } while (at < text.size());
}

// z is always written as 0; point() reads x and y and skips a 1030 if one follows.
void writePoint(TagWriter& out, Point p) {
  out.real(1010, p.x);
  out.real(1020, p.y);
  out.real(1030, 0);
}

// Width, then style, both as 1070: the order readOwnData, readGroupData and readDrawingData read
// them in.
void writePen(TagWriter& out, const Pen& pen) {
  out.integer(1070, pen.width);
  out.integer(1070, pen.style);
}

// Four 1040 values, in the order readSize takes them back.
void writeSize(TagWriter& out, const TextSize& size) {
  out.real(1040, size.width);
  out.real(1040, size.height);
  out.real(1040, size.extra1);
  out.real(1040, size.extra2);
}

TextSize readSize(ExtendedData& data) {
  TextSize size;
  size.width = data.real();
  size.height = data.real();
  size.extra1 = data.real();
  size.extra2 = data.real();
  return size;
}

// Relative tolerance of 1e-9 of the larger magnitude, and absolute below magnitude 1: 1000 and
// 1000.0000005 match (limit 1e-6), while 0 and 1e-8 do not (limit 1e-9).
bool close(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The suite's sizes of a text, if they agree with the height the file gives it.
template <class T>
void applySize(T& text, const TextSize& size, double unit) {
  // The whole stored size replaces the read one only while the file's width and height still match
  // it, compared in units scaled by `unit`; otherwise the file's width and height stay and only
  // the two extra values are taken from the suite's.
  if (close(size.height * unit, text.size.height * unit) &&
      close(size.width * unit, text.size.width * unit)) {
    text.size = size;
  } else {
    text.size.extra1 = size.extra1;
    text.size.extra2 = size.extra2;
  }
}

// One shape as a list (built step by step: a braced list of variants trips GCC's
// uninitialised-value warning at -O3).
std::vector<Shape> single(Shape shape) {
  std::vector<Shape> out;
  out.push_back(std::move(shape));
  return out;
}

// Thrown when the values name a kind that the DXF type or the shapes read from the entity's tags
// cannot carry.
[[noreturn]] void misfit(const std::string& kind, std::string_view type) {
  throw ExtendedDataError("the suite's values of a " + kind + " do not fit a " +
                          std::string(type) + " entity");
}

// Dispatches on the kind word, checks that it fits the DXF type and the shapes read from the
// entity's own tags, and reads exactly the values writeOwnData wrote for that kind, in the same
// order.
std::vector<Shape> apply(ExtendedData& data, const std::string& kind, std::string_view type,
                         const std::vector<Shape>& shapes, double scale) {
  const bool one = shapes.size() == 1;
  auto expect = [&](bool fits) {
    if (!fits) misfit(kind, type);
  };
  // Plain shapes carry nothing beyond the pen: the shape read from the tags is returned unchanged
  // once its kind matches.
  if (kind == "line" || kind == "circle" || kind == "arc") {
    expect(one && std::string_view(kindName(shapes[0])) == kind);
    return shapes;
  }
  if (kind == "polyline") {
    // The polyline kind is always written, so it is read before any check of the type.
    const int polylineKind = data.int16();
    // For a POINT entity the points come from the values alone; writeOwnData writes a point list
    // only for fewer than two points, so a count outside 0..1 is a misfit.
    if (type == "POINT") {
      Polyline p{{}, polylineKind};
      const std::int32_t count = data.int32();
      if (count < 0 || count > 1) misfit(kind, type);
      for (std::int32_t i = 0; i < count; ++i) p.points.push_back(data.point());
      return single(std::move(p));
    }
    expect(one && std::holds_alternative<Polyline>(shapes[0]));
    Polyline p = std::get<Polyline>(shapes[0]);
    // A SPLINE must carry kind 2 and any other entity type must not, so the stored kind agrees
    // with how the entity was written.
    expect((type == "SPLINE") == (polylineKind == 2));
    p.kind = polylineKind;
    return single(std::move(p));
  }
  if (kind == "fixedText" || kind == "scalableText") {
    expect(one && std::holds_alternative<FixedText>(shapes[0]));
    const FixedText& read = std::get<FixedText>(shapes[0]);
    // Both text kinds write their four sizes, so they are read before the branch.
    const TextSize size = readSize(data);
    if (kind == "fixedText") {
      FixedText t = read;
      applySize(t, size, scale);
      return single(std::move(t));
    }
    // Read as a fixed text, its sizes are in paper millimetres; back to drawing units.
    ScalableText t{read.text, read.at, read.angle, read.origin,
                   TextSize{read.size.width * scale, read.size.height * scale, 0, 0}};
    // Compared at unit 1 because t.size is already in drawing units: a height of 2.5 paper
    // millimetres at scale 100 becomes 250, checked against the stored height.
    applySize(t, size, 1);
    return single(std::move(t));
  }
  if (kind == "linearDimension") {
    expect(one && std::holds_alternative<LinearDimension>(shapes[0]));
    LinearDimension d = std::get<LinearDimension>(shapes[0]);
    // The point writeOwnData wrote as d.through.
    const Point through = data.point();
    // Any point of the dimension line will do; the file's own is where it meets the
    // second extension line.
    const double radians = d.angle * std::numbers::pi / 180;
    // off is the distance of the stored point from the dimension line through the file's point at
    // d.angle degrees, along the normal (-sin, cos). At angle 0 it is the difference in y. The
    // stored point replaces the file's only within 1e-9 of the larger of 1 and its coordinates, so
    // a dimension line moved elsewhere keeps the file's point.
    const double off = (through.x - d.through.x) * -std::sin(radians) +
                       (through.y - d.through.y) * std::cos(radians);
    const double size = std::max({1.0, std::abs(through.x), std::abs(through.y)});
    if (std::abs(off) <= 1e-9 * size) d.through = through;
    return single(std::move(d));
  }
  if (kind == "arcDimension") {
    // Only the values describe it: no shapes come from the entity's tags, and the entity must be a
    // DIMENSION or an INSERT.
    expect(shapes.empty() && (type == "DIMENSION" || type == "INSERT"));
    ArcDimension d;
    d.centre = data.point();
    d.a = data.point();
    d.b = data.point();
    d.radius = data.real();
    if (data.nextIs(1071)) d.text = data.longText();  // as the suite writes it since the INSERT
    return single(std::move(d));
  }
  if (kind == "arrow") {
    expect(one && std::holds_alternative<Arrow>(shapes[0]));
    Arrow a = std::get<Arrow>(shapes[0]);
    // The arrow's kind comes from the values; the rest of the shape stays as read from the tags.
    a.kind = data.int16();
    return single(std::move(a));
  }
  if (kind == "mark") {
    // An INSERT gives no shape of its own; any other type must have been read as a MarkSymbol.
    // Position and code both come from the values and replace what the tags gave.
    expect(type == "INSERT" || (one && std::holds_alternative<MarkSymbol>(shapes[0])));
    MarkSymbol m;
    m.at = data.point();
    m.code = data.int16();
    return single(std::move(m));
  }
  // Any other kind word ends the read; readOwnData turns this into a warning.
  throw ExtendedDataError("unknown kind \"" + kind + "\" in the suite's values");
}

}  // namespace

// Line of the next tag, or of the last tag once the cursor is past the end, for messages; 0 when
// there are no tags.
std::size_t ExtendedData::line() const {
  if (tags_.empty()) return 0;
  return tags_[std::min(next_, tags_.size() - 1)].line;
}

// Every typed read goes through here: it checks that a tag is left and that its group code is the
// expected one, then moves the cursor. The cursor moves only on success, so nextIs can test a code
// before anything is taken.
const Tag& ExtendedData::take(int code, const char* what) {
  if (atEnd()) {
    throw ExtendedDataError(std::string("the suite's values end where ") + what + " should follow");
  }
  const Tag& tag = tags_[next_];
  if (tag.code != code) {
    throw ExtendedDataError("line " + std::to_string(tag.line) + ": expected " + what +
                            " (group code " + std::to_string(code) + "), found group code " +
                            std::to_string(tag.code));
  }
  ++next_;
  return tag;
}

std::string ExtendedData::word() { return decodeCarets(take(1000, "a text").value); }

// Joins 1000 pieces until the declared length is reached or no 1000 follows; a total of another
// size, short or over, throws. A length of 300 takes pieces of 240 and 60 bytes. The length is
// compared with the text after decodeCarets.
std::string ExtendedData::longText() {
  const std::int32_t length = int32();
  if (length < 0) throw ExtendedDataError("a negative text length");
  std::string text;
  do {
    text += word();
  } while (text.size() < static_cast<std::size_t>(length) && nextIs(1000));
  if (text.size() != static_cast<std::size_t>(length)) {
    throw ExtendedDataError("line " + std::to_string(line()) + ": a text of " +
                            std::to_string(length) + " bytes has " + std::to_string(text.size()));
  }
  return text;
}

std::int16_t ExtendedData::int16() {
  const Tag& tag = take(1070, "a 16-bit integer");
  const std::int64_t value = reader_.integer(tag);
  // Range checked on the 64-bit value before narrowing, so 40000 is reported instead of wrapping
  // to a negative 16-bit value.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    throw ExtendedDataError("line " + std::to_string(tag.line) + ": " + std::to_string(value) +
                            " is not a 16-bit integer");
  }
  return static_cast<std::int16_t>(value);
}

std::int32_t ExtendedData::int32() {
  const Tag& tag = take(1071, "a 32-bit integer");
  const std::int64_t value = reader_.integer(tag);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw ExtendedDataError("line " + std::to_string(tag.line) + ": " + std::to_string(value) +
                            " is not a 32-bit integer");
  }
  return static_cast<std::int32_t>(value);
}

// real rejects what anyReal lets through, infinities and not-a-number.
double ExtendedData::real() { return reader_.real(take(1040, "a number")); }

double ExtendedData::anyReal() { return reader_.anyReal(take(1040, "a number")); }

// z is optional and ignored: the suite's points are flat.
Point ExtendedData::point() {
  Point p;
  p.x = reader_.real(take(1010, "a point"));
  p.y = reader_.real(take(1020, "a point's y"));
  if (nextIs(1030)) ++next_;
  return p;
}

std::uint64_t ExtendedData::handle() { return reader_.handle(take(1005, "a handle")); }

void ExtendedData::open() {
  if (take(1002, "\"{\"").value != "{") throw ExtendedDataError("expected \"{\"");
}

void ExtendedData::close() {
  if (take(1002, "\"}\"").value != "}") throw ExtendedDataError("expected \"}\"");
}

// The pen is set only after apply succeeds, so faulty values leave the caller's pen as it was and
// the entity is read from its own tags.
std::optional<std::vector<Shape>> readOwnData(ExtendedData& data, std::string_view type,
                                              const std::vector<Shape>& shapes, Pen& pen,
                                              double scale, const WarningSink& warn) {
  try {
    const std::string kind = data.word();
    const std::int16_t width = data.int16();
    const std::int16_t style = data.int16();
    std::vector<Shape> out = apply(data, kind, type, shapes, scale);
    pen.width = width;
    pen.style = style;
    return out;
  } catch (const ExtendedDataError& e) {
    warn(std::string("the suite's values of this ") + std::string(type) + " are not usable (" +
         e.what() + "); it is read as drawn");
    return std::nullopt;
  }
}

// Writes the kind word, the pen, then the values of that kind in the order apply reads them; Line,
// Circle, Arc and Group add nothing more.
void writeOwnData(TagWriter& out, const Entity& entity) {
  out.text(1001, kAppName);
  out.text(1000, kindName(entity.shape));
  writePen(out, entity.pen);
  std::visit(Overloaded{
                 [](const Line&) {}, [](const Circle&) {}, [](const Arc&) {},
                 [&](const Polyline& p) {
                   out.integer(1070, p.kind);
                   // Points go into the values only for fewer than two points, the case that
                   // apply's POINT branch reads back.
                   if (p.points.size() < 2) {
                     out.integer(1071, static_cast<std::int64_t>(p.points.size()));
                     for (const Point& point : p.points) writePoint(out, point);
                   }
                 },
                 [&](const FixedText& t) { writeSize(out, t.size); },
                 [&](const ScalableText& t) { writeSize(out, t.size); },
                 [&](const LinearDimension& d) { writePoint(out, d.through); },
                 [&](const ArcDimension& d) {
                   writePoint(out, d.centre);
                   writePoint(out, d.a);
                   writePoint(out, d.b);
                   out.real(1040, d.radius);
                   writeLongText(out, d.text);  // written as an INSERT, it has no text of its own
                 },
                 [&](const Arrow& a) { out.integer(1070, a.kind); },
                 [&](const MarkSymbol& m) {
                   writePoint(out, m.at);
                   out.integer(1070, m.code);
                 },
                 [](const Group&) {},
             },
             entity.shape);
}

// Reads the colour as a 1071 true-colour value, the pen, the layer, a 1070 flag telling whether a
// braced member list follows, then braced attributes until the data ends. A fault in the head, or
// in an attribute's type word or name, ends the read with an error; a fault in an attribute's
// value drops only that attribute.
GroupData readGroupData(ExtendedData& data, const WarningSink& warn) {
  GroupData group;
  if (data.word() != "group") throw ExtendedDataError("not the values of a group");
  group.pen.color = colorOfTrueValue(data.int32());
  group.pen.width = data.int16();
  group.pen.style = data.int16();
  group.layer = data.int32();
  if (data.int16() != 0) {
    data.open();
    while (data.nextIs(1005)) group.members.push_back(data.handle());
    data.close();
  }
  std::size_t index = 0;
  while (!data.atEnd()) {
    // Taken before the brace, so the warning points at where the attribute starts.
    const std::size_t line = data.line();
    data.open();
    Attribute attribute;
    const std::string type = data.word();
    attribute.name = data.longText();
    try {
      if (type == "text") {
        attribute.value = data.longText();
      } else if (type == "int16") {
        attribute.value = data.int16();
      } else if (type == "int32") {
        attribute.value = data.int32();
      } else if (type == "double") {
        attribute.value = data.anyReal();
      } else if (type == "boolean") {
        // Only 0 and 1 are accepted, as writeGroupData writes them.
        const std::int16_t flag = data.int16();
        if (flag != 0 && flag != 1) throw ExtendedDataError("a boolean is 0 or 1, not " + std::to_string(flag));
        attribute.value = flag == 1;
      } else {
        throw ExtendedDataError("unknown attribute type \"" + type + "\"");
      }
      data.close();
      group.attributes.push_back(std::move(attribute));
    } catch (const ExtendedDataError& e) {
      warn("line " + std::to_string(line) + ": attribute " + std::to_string(index + 1) + " \"" +
           attribute.name.str() + "\" of a group is left out: " + e.what());
      // Skips the rest of the broken attribute up to its next 1002; a tag of any code other than
      // 1000, 1070, 1071 or 1040 rethrows the error, giving up the group's values as a whole.
      while (!data.atEnd() && !data.nextIs(1002)) {
        if (data.nextIs(1000)) data.word();
        else if (data.nextIs(1070)) data.int16();
        else if (data.nextIs(1071)) data.int32();
        else if (data.nextIs(1040)) data.real();
        else throw;
      }
      data.close();
    }
    ++index;
  }
  return group;
}

void writeGroupData(TagWriter& out, const GroupData& group) {
  out.text(1001, kAppName);
  out.text(1000, "group");
  out.integer(1071, trueColorValue(group.pen.color));
  writePen(out, group.pen);
  out.integer(1071, group.layer);
  // The flag tells readGroupData whether a braced member list follows; an empty member list writes
  // no braces at all.
  out.integer(1070, group.members.empty() ? 0 : 1);
  if (!group.members.empty()) {
    out.text(1002, "{");
    for (std::uint64_t member : group.members) out.handle(1005, member);
    out.text(1002, "}");
  }
  for (const Attribute& attribute : group.attributes) {
    out.text(1002, "{");
    // The attribute's type word, then its name and value in the same form readGroupData expects
    // for that type.
    out.text(1000, kAttributeTypes[attribute.value.index()]);
    writeLongText(out, attribute.name.str());
    std::visit(Overloaded{
                   [&](const std::string& v) { writeLongText(out, v); },
                   [&](std::int16_t v) { out.integer(1070, v); },
                   [&](std::int32_t v) { out.integer(1071, v); },
                   [&](double v) { out.real(1040, v); },
                   [&](bool v) { out.integer(1070, v ? 1 : 0); },
               },
               attribute.value);
    out.text(1002, "}");
  }
}

// Reads the number, one 1070 for each entry of layer.values, the scale pair and the listed flag; a
// long text follows only when the writer was asked to write the name, so its presence alone sets
// nameDiffers.
LayerData readLayerData(ExtendedData& data) {
  LayerData out;
  if (data.word() != "layer") throw ExtendedDataError("not the values of a layer");
  out.number = data.int32();
  for (auto& value : out.layer.values) value = data.int16();
  out.layer.scaleA = data.int32();
  out.layer.scaleB = data.int32();
  out.listed = data.int16() != 0;
  if (!data.atEnd()) {
    out.layer.name = data.longText();
    out.nameDiffers = true;
  }
  return out;
}

void writeLayerData(TagWriter& out, int number, const Layer& layer, bool listed, bool writeName) {
  out.text(1001, kAppName);
  out.text(1000, "layer");
  out.integer(1071, number);
  for (std::int16_t value : layer.values) out.integer(1070, value);
  out.integer(1071, layer.scaleA);
  out.integer(1071, layer.scaleB);
  out.integer(1070, listed ? 1 : 0);
  if (writeName) writeLongText(out, layer.name);
}

// Only version 1 is accepted, the one writeDrawingData writes; the values then follow in the
// writer's order.
void readDrawingData(ExtendedData& data, Drawing& drawing) {
  if (data.word() != "drawing") throw ExtendedDataError("not the values of a drawing");
  if (data.int32() != 1) throw ExtendedDataError("an unknown version of the drawing's values");
  drawing.hostVersion = data.longText();
  const std::int32_t a = data.int32();
  const std::int32_t b = data.int32();
  // The scale pair is stored only once its divisor is known not to be 0.
  if (b == 0) throw ExtendedDataError("the scale's divisor is 0");
  drawing.scaleA = a;
  drawing.scaleB = b;
  ModalState& modal = drawing.modal;
  modal.pen.color = colorOfTrueValue(data.int32());
  modal.pen.width = data.int16();
  modal.pen.style = data.int16();
  modal.layer = data.int32();
  modal.fixedText = readSize(data);
  modal.scalableText = readSize(data);
  for (double& p : modal.dimensionParameters) p = data.real();
  modal.dimensionText.flag1 = data.int16() != 0;
  modal.dimensionText.flag2 = data.int16() != 0;
  modal.dimensionText.code = data.int16();
  modal.dimensionText.height = data.real();
  // numberOutOfBounds checks the modal state once all of it is read; its message becomes the
  // error.
  if (const auto bad = numberOutOfBounds(modal)) throw ExtendedDataError(bad->text());
}

// Writes version 1, the host version, the scale pair and the modal state, in the order
// readDrawingData reads them.
void writeDrawingData(TagWriter& out, const Drawing& drawing) {
  out.text(1001, kAppName);
  out.text(1000, "drawing");
  out.integer(1071, 1);
  writeLongText(out, drawing.hostVersion);
  out.integer(1071, drawing.scaleA);
  out.integer(1071, drawing.scaleB);
  const ModalState& modal = drawing.modal;
  out.integer(1071, trueColorValue(modal.pen.color));
  writePen(out, modal.pen);
  out.integer(1071, modal.layer);
  writeSize(out, modal.fixedText);
  writeSize(out, modal.scalableText);
  for (double p : modal.dimensionParameters) out.real(1040, p);
  out.integer(1070, modal.dimensionText.flag1 ? 1 : 0);
  out.integer(1070, modal.dimensionText.flag2 ? 1 : 0);
  out.integer(1070, modal.dimensionText.code);
  out.real(1040, modal.dimensionText.height);
}

}  // namespace cad::dxf
