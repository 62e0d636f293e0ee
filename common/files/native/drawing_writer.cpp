// Writing the native drawing file: one entity per line, lists of numbers without
// blanks, every number in the shortest form that reads back exactly. The text is
// streamed out through a small buffer; no copy of the whole file is built.
#include <charconv>
#include <cstring>
#include <memory>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "common/drawing/number_bounds.h"
#include "common/drawing/shape_fields.h"
#include "common/files/native/drawing_json.h"
#include "common/numbers/shortest_decimal.h"
#include "common/text/utf8.h"

namespace cad {

namespace {

using shape_fields::Field;
using shape_fields::IntField;
using shape_fields::Table;

// As deep as the reader takes groups.
constexpr std::size_t kMaxGroupDepth = 256;

// Indexed by a.value.index(), so the order must follow that of AttributeValue's alternatives.
// These are the names attributeValue in the reader accepts.
const char* const kAttributeTypes[] = {"text", "int16", "int32", "double", "boolean"};

// Writes one drawing. Text goes through a 64 KiB buffer, and the text of the last pen and of the
// last text size are cached, since entities often repeat them.
class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}

  void drawing(const Drawing& d);

 private:
  // Entity faults name the handle set by entity(); modal faults name "modal". When neither is set,
  // no place is given.
  [[noreturn]] void fail(const std::string& what) const {
    const std::string where = current_ != 0 ? "entity #" + std::to_string(current_) + ": "
                              : inModal_    ? "modal: "
                                            : "";
    throw DrawingFileError("the drawing cannot be written: " + where + what);
  }
  // For example, with 65000 bytes used, a 1000-byte piece flushes the buffer first. A piece larger
  // than the whole buffer is written straight to the stream.
  void put(std::string_view s) {
    if (used_ + s.size() > kBuffer) {
      flush();
      if (s.size() > kBuffer) {
        out_.write(s.data(), static_cast<std::streamsize>(s.size()));
        return;
      }
    }
    std::memcpy(buffer_.get() + used_, s.data(), s.size());
    used_ += s.size();
  }
  // A literal, its length known without counting.
  template <std::size_t N>
  void put(const char (&literal)[N]) {
    put(std::string_view(literal, N - 1));
  }
  void put(char c) {
    if (used_ == kBuffer) flush();
    buffer_[used_++] = c;
  }
  void flush() {
    out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }
  // `, "name": ` (without the comma for the first field of an object).
  void key(const char* name, bool first = false) {
    put(first ? "\"" : ", \"");
    put(name);
    put("\": ");
  }
  void integer(std::int64_t v) {
    // 24 bytes hold any int64: at most 19 digits and a sign.
    char digits[24];
    put(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
  }
  void rawNumber(double v) {
    char digits[kShortestDecimalRoom];
    put(std::string_view(digits, writeShortest(digits, v) - digits));
  }
  // A coordinate, size or angle is refused out of bounds, `field` naming it.
  void checkBounds(double v, const char* field) const {
    if (!withinDrawingBounds(v)) fail(BadNumber{field, v}.text());
  }
  void number(double v, const char* field) {
    checkBounds(v, field);
    rawNumber(v);
  }
  void point(Point p, const char* field) {
    put('[');
    number(p.x, field);
    put(',');
    number(p.y, field);
    put(']');
  }
  void textSize(const TextSize& s, const char* field) {
    // Compared bit for bit, so that -0 is written as such.
    if (lastSizeText_.empty() || std::memcmp(&s, &lastSize_, sizeof s) != 0) {
      // Bounds are checked only when the text is rebuilt. A size equal to the cached one is put
      // again unchecked, since it passed when it was cached.
      lastSizeText_ = "[";
      const double values[] = {s.width, s.height, s.extra1, s.extra2};
      for (std::size_t i = 0; i < 4; ++i) {
        checkBounds(values[i], field);
        char digits[kShortestDecimalRoom];
        lastSizeText_.append(digits, writeShortest(digits, values[i]));
        lastSizeText_ += i < 3 ? ',' : ']';
      }
      lastSize_ = s;
    }
    put(lastSizeText_);
  }
  void text(std::string_view s, const char* field);
  void pen(const Pen& p);
  template <class S>
  void fields(const S& shape);
  void attribute(const Attribute& a);
  void entity(const Drawing& d, Handle handle, std::size_t depth, bool last);

  std::ostream& out_;
  // 64 KiB.
  static constexpr std::size_t kBuffer = std::size_t{1} << 16;
  std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(kBuffer);
  std::size_t used_ = 0;
  // The pen last written and its text: most entities share a few pens.
  Pen lastPen_;
  std::string lastPenText_;
  // The same for text sizes.
  TextSize lastSize_;
  std::string lastSizeText_;
  Handle current_ = 0;    // the entity being written, for messages
  bool inModal_ = false;  // the modal state is being written
};

void Writer::text(std::string_view s, const char* field) {
  // Checked before anything of the text is put.
  if (!isValidUtf8(s)) fail(std::string(field) + " is not valid UTF-8");
  put('"');
  std::size_t plain = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Bytes 0x80 and up pass through as they are: the UTF-8 was checked above. Plain runs are put
    // in one piece.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    put(s.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"': put("\\\""); break;
      case '\\': put("\\\\"); break;
      case '\n': put("\\n"); break;
      case '\r': put("\\r"); break;
      case '\t': put("\\t"); break;
      case '\b': put("\\b"); break;
      case '\f': put("\\f"); break;
      default: {
        const char* hex = "0123456789abcdef";
        const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
        put(std::string_view(escaped, sizeof escaped));
      }
    }
  }
  put(s.substr(plain));
  put('"');
}

void Writer::pen(const Pen& p) {
  // Rebuilt only when the pen differs from the last one written; an empty text means none has been
  // written yet.
  if (lastPenText_.empty() || !(p == lastPen_)) {
    const auto number = [&](int v) {
      char digits[16];
      lastPenText_.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    lastPenText_ = "{\"color\": [";
    number(p.color.red);
    lastPenText_ += ',';
    number(p.color.green);
    lastPenText_ += ',';
    number(p.color.blue);
    lastPenText_ += "], \"width\": ";
    number(p.width);
    lastPenText_ += ", \"style\": ";
    number(p.style);
    lastPenText_ += '}';
    lastPen_ = p;
  }
  put(lastPenText_);
}

template <class S>
void Writer::fields(const S& shape) {
  for (const Field<S>& field : Table<S>::fields) {
    // Never the first field: handle, kind, layer and pen come before it.
    key(field.name);
    std::visit(Overloaded{
                   [&](Point S::*m) { point(shape.*m, field.name); },
                   [&](double S::*m) { number(shape.*m, field.name); },
                   [&](std::string S::*m) { text(shape.*m, field.name); },
                   [&](std::vector<Point> S::*m) {
                     put('[');
                     bool first = true;
                     for (const Point& p : shape.*m) {
                       if (!first) put(',');
                       first = false;
                       point(p, field.name);
                     }
                     put(']');
                   },
                   [&](TextSize S::*m) { textSize(shape.*m, field.name); },
                   [&](IntField<S> f) { integer(shape.*(f.member)); },
               },
               field.member);
  }
}

void Writer::attribute(const Attribute& a) {
  put("{\"name\": ");
  text(a.name.str(), "an attribute's name");
  put(", \"type\": \"");
  put(kAttributeTypes[a.value.index()]);
  put("\", \"value\": ");
  std::visit(Overloaded{
                 [&](const std::string& v) { text(v, "an attribute's value"); },
                 [&](std::int16_t v) { integer(v); },
                 [&](std::int32_t v) { integer(v); },
                 [&](double v) {
                   // Attribute doubles are checked only for being finite, not against the drawing
                   // bounds.
                   if (!std::isfinite(v)) fail(BadNumber{"attribute " + a.name.str(), v}.text());
                   rawNumber(v);
                 },
                 [&](bool v) { put(v ? "true" : "false"); },
             },
             a.value);
  put('}');
}

// One line; a group's members follow on lines of their own, indented one step further.
void Writer::entity(const Drawing& d, Handle handle, std::size_t depth, bool last) {
  // Top-level entities are at depth 0, so 256 is the deepest one written, as in the reader.
  if (depth > kMaxGroupDepth) fail("groups are nested deeper than 256 levels");
  const Entity& e = d.at(handle);
  current_ = handle;
  // Two blanks per level of nesting.
  put(std::string(2 * depth, ' '));
  put("{\"handle\": ");
  integer(e.handle);
  put(", \"kind\": \"");
  put(kindName(e.shape));
  put("\", \"layer\": ");
  integer(e.layer);
  put(", \"pen\": ");
  pen(e.pen);
  std::visit([&](const auto& shape) { fields(shape); }, e.shape);
  if (const auto* group = std::get_if<Group>(&e.shape)) {
    key("attributes");
    put('[');
    for (std::size_t i = 0; i < group->attributes.size(); ++i) {
      if (i > 0) put(", ");
      attribute(group->attributes[i]);
    }
    put(']');
    key("members");
    if (group->members.empty()) {
      put("[]");
    } else {
      put("[\n");
      for (std::size_t i = 0; i < group->members.size(); ++i) {
        entity(d, group->members[i], depth + 1, i + 1 == group->members.size());
      }
      // Restored because each member's entity() call set current_ back to 0.
      current_ = handle;
      put(std::string(2 * depth, ' '));
      put(']');
    }
  }
  // The last entity of a list ends without a comma.
  put(last ? "}\n" : "},\n");
  current_ = 0;
}

void Writer::drawing(const Drawing& d) {
  // The same format and version that the reader requires.
  put("{\"format\": \"civil-drawing\", \"version\": 1, \"hostVersion\": ");
  text(d.hostVersion, "hostVersion");
  put(", \"scale\": [");
  integer(d.scaleA);
  put(',');
  integer(d.scaleB);
  put("],\n\"layers\": [");
  // Counts down so that the last layer gets no comma.
  std::size_t left = d.layers.size();
  for (const auto& [number, layer] : d.layers) {
    put("\n{\"number\": ");
    integer(number);
    put(", \"name\": ");
    text(layer.name, "a layer's name");
    put(", \"values\": [");
    for (std::size_t i = 0; i < layer.values.size(); ++i) {
      if (i > 0) put(',');
      integer(layer.values[i]);
    }
    put("], \"scale\": [");
    integer(layer.scaleA);
    put(',');
    integer(layer.scaleB);
    put(--left > 0 ? "]}," : "]}\n");
  }
  put("],\n\"modal\": {\"pen\": ");
  const ModalState& m = d.modal;
  // current_ is 0 here, so faults in the modal state are named "modal".
  inModal_ = true;
  pen(m.pen);
  key("layer");
  integer(m.layer);
  key("fixedTextSize");
  textSize(m.fixedText, "fixedTextSize");
  key("scalableTextSize");
  textSize(m.scalableText, "scalableTextSize");
  key("dimensionParameters");
  put('[');
  for (std::size_t i = 0; i < m.dimensionParameters.size(); ++i) {
    if (i > 0) put(',');
    number(m.dimensionParameters[i], "dimensionParameters");
  }
  put("], \"dimensionText\": {\"flag1\": ");
  put(m.dimensionText.flag1 ? "true" : "false");
  put(", \"flag2\": ");
  put(m.dimensionText.flag2 ? "true" : "false");
  put(", \"code\": ");
  integer(m.dimensionText.code);
  put(", \"height\": ");
  number(m.dimensionText.height, "dimensionText.height");
  inModal_ = false;
  put("}},\n\"entities\": [");
  // Only top-level entities; members are written inside their groups.
  const std::vector<Handle>& top = d.topLevel();
  if (!top.empty()) put('\n');
  for (std::size_t i = 0; i < top.size(); ++i) entity(d, top[i], 0, i + 1 == top.size());
  put("]}\n");
  // Without this flush, the tail of the text would stay in the buffer.
  flush();
}

}  // namespace

void writeDrawing(const Drawing& drawing, std::ostream& out) { Writer(out).drawing(drawing); }

}  // namespace cad
