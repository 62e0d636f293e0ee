// Reading the native drawing file straight into a Drawing, one token at a time: no
// document tree is built, only the entities themselves. The layout of the file is
// that of docs/drawing-format.md; the fields of each kind come from shape_fields.h.
#include "common/files/native/drawing_reader.h"

#include <charconv>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>
#include <variant>

#include "common/drawing/shape_fields.h"
#include "common/files/native/drawing_json.h"
#include "common/files/native/entity_fields.h"
#include "common/files/native/json_field_reader.h"
#include "common/files/native/pending_entities.h"
#include "common/text/excerpt.h"

namespace cad {

namespace {

using shape_fields::Field;
using shape_fields::IntField;
using shape_fields::Table;

// read() refuses the file unless its "format" field equals this name exactly; Writer::drawing
// writes the same literal.
constexpr const char* kFormatName = "civil-drawing";
// The only version read; any other integer is kept in `unsupported` and reported once the top
// level has been read.
constexpr std::int64_t kFormatVersion = 1;
// Bounds the reader's recursion, so that no input can exhaust the stack.
constexpr int kMaxGroupDepth = 256;
// Ranges handed to json_.integer, so that the static_casts to int16 and int32 that follow never
// meet a value out of range.
constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The values of one entity object as read, by field number, until its kind is known
// for sure (a file may give the kind last).
struct EntitySlots {
  // Each field id from EntityFields indexes the arrays below, so every id must be below this
  // count.
  static constexpr int kFields = 32;
  // One bit per field id read (fieldBit). finishEntity and fillShape test it to tell a given field
  // from one left out. readEntity tests it to find a field given twice.
  FieldMask present = 0;
  // -1 until "kind" is read; after that, an index into fields_.kinds.
  int kind = -1;
  Handle handle = 0;
  // kGiven... bits telling which parts of the pen the file gave; finishEntity copies them to the
  // PendingEntity.
  std::uint8_t given = 0;
  Pen pen;
  std::array<Point, kFields> points{};
  std::array<double, kFields> numbers{};
  std::array<std::int64_t, kFields> integers{};
  std::array<std::string, kFields> texts;
  std::array<std::vector<Point>, kFields> lists;
  std::array<std::array<double, 4>, kFields> sizes{};
  // How many of the four size values the file gave, as json_.size returns it; a count of 4 also
  // sets kGivenSizeExtras.
  std::array<int, kFields> sizeCounts{};
  std::vector<Attribute> attributes;
};

// An attribute's value as read, before its type (which may come after it) is known.
struct RawValue {
  // End means no "value" was read, which readAttribute reports as missing.
  JsonKind kind = JsonKind::End;
  std::string text;  // a text, or a number as written
  bool flag = false;
};

// Reads one file. read() is called once, since it moves drawing_ out.
class Reader {
 public:
  explicit Reader(JsonScanner& in) : in_(in), json_(in), fields_(EntityFields::get()) {}

  Drawing read();

 private:
  FieldPath& path() { return json_.path(); }
  void readLayers(Drawing& drawing);
  void readModal(ModalState& modal);
  void readEntity(std::uint16_t depth);
  void readEntityField(EntitySlots& s, int id, std::uint16_t depth);
  void finishEntity(EntitySlots& s, std::size_t self);
  template <class S>
  void fillShape(EntitySlots& s, S& shape, PendingEntity& pending);
  Attribute readAttribute();
  AttributeValue attributeValue(std::optional<std::string> type, RawValue& value);

  JsonScanner& in_;
  JsonFieldReader json_;
  const EntityFields& fields_;
  Drawing drawing_;
  // Declared after drawing_, so drawing_ is already built when pending_ is given a reference to
  // it.
  PendingEntities pending_{drawing_};
  // One per group depth being read; a deque, so that growing it for a member keeps the
  // group's slots in place.
  std::deque<EntitySlots> slots_;
  // Reused by every group's "attributes", so its capacity carries over from one group to the next.
  std::vector<Attribute> attributesRead_;
  // Kept apart from drawing_ until the end, because "modal" may come after "entities".
  ModalState modal_;
};

// Top-level fields may come in any order. Entities are read into pending_ as they come. The checks
// for version and for missing fields, and the placing of the entities, wait until the whole object
// has been read.
Drawing Reader::read() {
  Drawing& drawing = drawing_;
  bool hasFormat = false;
  bool hasVersion = false;
  // A version this program does not read is told once the top level is read, unless a
  // field given twice is found first (a second "version" among them): that fault is
  // the file's, whatever its version.
  std::optional<std::int64_t> unsupported;
  // json_.fail throws, so any call of this lambda ends the read.
  const auto refuseVersion = [&] {
    json_.fail("version", "unsupported version " + std::to_string(*unsupported) + "; this program reads version 1");
  };
  try {
    json_.object("an object at the top level", [&](const std::string& name) {
      if (name == "format") {
        const std::string format = json_.at("format", [&] { return json_.text(); });
        if (format != kFormatName) {
          json_.fail("format", "not a drawing file: expected \"civil-drawing\", found \"" +
                                   excerpt(format) + "\"");
        }
        hasFormat = true;
      } else if (name == "version") {
        const std::int64_t version = json_.at("version", [&] {
          // The full int64 range is accepted here, so an integer version is never a range error.
          // For example, "version": 2 sets unsupported to 2 and is refused later as unsupported.
          return json_.integer(std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
        });
        if (version != kFormatVersion) unsupported = version;
        hasVersion = true;
      } else if (name == "hostVersion") {
        drawing.hostVersion = json_.at("hostVersion", [&] { return json_.text(); });
      } else if (name == "scale") {
        json_.at("scale", [&] { json_.scale(drawing.scaleA, drawing.scaleB); });
        // A divisor of 0 is refused as soon as it is read, e.g. "scale": [1, 0].
        if (drawing.scaleB == 0) json_.fail("scale[1]", "the scale's divisor must not be 0");
      } else if (name == "layers") {
        json_.at("layers", [&] { readLayers(drawing); });
      } else if (name == "modal") {
        json_.at("modal", [&] { readModal(modal_); });
      } else if (name == "entities") {
        json_.at("entities", [&] { json_.list("a list", [&](std::size_t) { readEntity(0); }); });
      } else {
        json_.unknownField(name);
      }
    });
    // Anything but blanks after the closing brace of the top-level object is a fault.
    in_.expectEnd();
  } catch (const DuplicateFieldError&) {
    throw;
  } catch (const DrawingFileError&) {
    // Any other fault of a file whose version is not 1 becomes the version message, since that
    // file may be valid in its own version.
    if (unsupported) refuseVersion();  // what a later version holds is no fault of the file
    throw;
  }
  // Reached only when the whole input was read without fault.
  if (unsupported) refuseVersion();
  if (!hasFormat) json_.fail("format", "missing; expected \"civil-drawing\"");
  if (!hasVersion) json_.fail("version", "missing; expected 1");
  // Set only now, since "modal" may come after "entities".
  drawing.modal = modal_;
  // Entities are placed only once the modal state is known, whatever order the top-level fields
  // came in.
  pending_.placeAll(modal_, in_.sourceName());
  // Moving drawing_ out leaves this Reader spent.
  return std::move(drawing_);
}

void Reader::readLayers(Drawing& drawing) {
  // A "layers" field given again starts from an empty list, not from the layers already read.
  drawing.layers.clear();
  json_.list("a list", [&](std::size_t) {
    Layer layer;
    std::optional<int> number;
    json_.object("an object", [&](const std::string& name) {
      if (name == "number") {
        number = static_cast<int>(json_.at("number", [&] {
          const std::int64_t n = json_.integer(kInt32Min, kInt32Max);
          // Checked against the layers already placed, so the same number in two objects is
          // refused at the second one.
          if (drawing.layers.count(static_cast<int>(n)) != 0) {
            json_.failHere("layer " + std::to_string(n) + " is listed twice");
          }
          return n;
        }));
      } else if (name == "name") {
        layer.name = json_.at("name", [&] { return json_.text(); });
      } else if (name == "values") {
        json_.at("values", [&] {
          int count = 0;
          json_.list("four integers", [&](std::size_t index) {
            const auto v = static_cast<std::int16_t>(json_.integer(kInt16Min, kInt16Max));
            // Entries past the fourth are read and counted but not stored, so five integers fail
            // below with "expected four integers".
            if (index < 4) layer.values[index] = v;
            ++count;
          });
          if (count != 4) json_.failHere("expected four integers");
        });
      } else if (name == "scale") {
        json_.at("scale", [&] { json_.scale(layer.scaleA, layer.scaleB); });
      } else {
        json_.unknownField(name);
      }
    });
    // Each layer object must give its number; only then is the layer stored, under that number.
    if (!number) json_.fail(path().with("number"), "missing");
    drawing.layers.emplace(*number, std::move(layer));
  });
}

// A repeated "modal" counts the last time, from the defaults again.
void Reader::readModal(ModalState& modal) {
  modal = ModalState{};
  json_.object("an object", [&](const std::string& name) {
    if (name == "pen") {
      json_.at("pen", [&] { json_.pen(modal.pen); });
    } else if (name == "layer") {
      modal.layer =
          static_cast<int>(json_.at("layer", [&] { return json_.integer(kInt32Min, kInt32Max); }));
    } else if (name == "fixedTextSize" || name == "scalableTextSize") {
      const bool fixed = name == "fixedTextSize";
      TextSize& target = fixed ? modal.fixedText : modal.scalableText;
      // json_.size writes into `values`. Seeding it with the target's current values (the defaults
      // after the reset above) keeps any value the list does not give.
      std::array<double, 4> values{target.width, target.height, target.extra1, target.extra2};
      json_.at(fixed ? "fixedTextSize" : "scalableTextSize", [&] { json_.size(values); });
      target = TextSize{values[0], values[1], values[2], values[3]};
    } else if (name == "dimensionParameters") {
      json_.at("dimensionParameters", [&] {
        int count = 0;
        json_.list("five numbers", [&](std::size_t index) {
          const double v = json_.number();
          // As with layer values: extra numbers are counted, not stored, so the count check
          // catches them.
          if (index < 5) modal.dimensionParameters[index] = v;
          ++count;
        });
        if (count != 5) json_.failHere("expected five numbers");
      });
    } else if (name == "dimensionText") {
      DimensionTextAttribute& text = modal.dimensionText;
      json_.at("dimensionText", [&] {
        json_.object("an object", [&](const std::string& field) {
          if (field == "flag1") {
            text.flag1 = json_.at("flag1", [&] { return json_.boolean(); });
          } else if (field == "flag2") {
            text.flag2 = json_.at("flag2", [&] { return json_.boolean(); });
          } else if (field == "code") {
            text.code = static_cast<std::int16_t>(
                json_.at("code", [&] { return json_.integer(kInt16Min, kInt16Max); }));
          } else if (field == "height") {
            text.height = json_.at("height", [&] { return json_.number(); });
          } else {
            json_.unknownField(field);
          }
        });
      });
    } else {
      json_.unknownField(name);
    }
  });
}

// Slots are reused per depth. The entity is added to pending_ before its fields are read, so a
// group's index comes before the indexes of its members.
void Reader::readEntity(std::uint16_t depth) {
  // Nesting grows one level at a time, so this adds at most one slot per call.
  if (slots_.size() <= depth) slots_.resize(depth + 1u);
  const std::size_t self = pending_.add(depth);
  EntitySlots& s = slots_[depth];
  // Only these are reset. The arrays keep values from an earlier entity at this depth, but every
  // later read of them is gated on a bit of `present`, which starts at 0.
  s.present = 0;
  s.kind = -1;
  s.given = 0;
  s.pen = Pen{};
  s.attributes.clear();
  // The fields of an entity are known by number: one given twice has its bit among
  // those read already.
  struct EntityFieldsSeen {
    const EntityFields& fields;
    const FieldMask& present;
    int id = -1;
    // json_.object calls add for each name before the callback runs, which leaves seen.id set for
    // it; false means the field was already read.
    bool add(std::string_view name) {
      id = fields.find(name);
      return id < 0 || (present & fieldBit(id)) == 0;  // an unknown one is refused once read
    }
  } seen{fields_, s.present};
  // The callback uses seen.id rather than looking the name up again.
  json_.object("an object", seen, [&](const std::string& name) {
    const int id = seen.id;
    // A field of another kind is refused at once when the kind came first.
    if (id < 0 || (s.kind >= 0 && (fields_.kinds[s.kind].allowed & fieldBit(id)) == 0)) {
      json_.unknownField(name);
    }
    // Read inside json_.at, so a fault within the value names this field in its path.
    json_.at(fields_.fields[id].name, [&] { readEntityField(s, id, depth); });
  });
  // Checked only after the object is closed, because the kind may be its last field.
  finishEntity(s, self);
}

void Reader::readEntityField(EntitySlots& s, int id, std::uint16_t depth) {
  const EntityField& field = fields_.fields[id];
  // The bit is set before the value is read.
  s.present |= fieldBit(id);
  switch (field.type) {
    case FieldType::PointValue: s.points[id] = json_.point(); break;
    case FieldType::NumberValue: s.numbers[id] = json_.number(); break;
    case FieldType::TextValue: s.texts[id] = json_.text(); break;
    case FieldType::PointList: json_.points(s.lists[id]); break;
    case FieldType::TextSizeValue: s.sizeCounts[id] = json_.size(s.sizes[id]); break;
    case FieldType::IntegerValue: s.integers[id] = json_.integer(field.min, field.max); break;
    case FieldType::HandleValue:
      // Stored apart from `integers`, since the handle goes to the entity itself rather than into
      // its shape.
      s.handle = static_cast<Handle>(json_.integer(field.min, field.max));
      break;
    case FieldType::KindName: {
      const std::string name = json_.text();
      s.kind = fields_.kindOf(name);
      // kindOf gives a negative index for a name it does not know.
      if (s.kind < 0) json_.failHere("unknown kind \"" + excerpt(name) + "\"");
      break;
    }
    case FieldType::PenObject: {
      s.pen = Pen{};
      const PenFields given = json_.pen(s.pen);
      // The three bits are cleared, then set from what this pen object held; parts left out stay
      // at Pen defaults.
      s.given &= static_cast<std::uint8_t>(~(kGivenColor | kGivenWidth | kGivenStyle));
      s.given |= static_cast<std::uint8_t>((given.color ? kGivenColor : 0) |
                                           (given.width ? kGivenWidth : 0) |
                                           (given.style ? kGivenStyle : 0));
      break;
    }
    case FieldType::MemberList:
      json_.list("a list", [&](std::size_t) {
        // Tested before each member is read. Top-level entities are at depth 0, so a group at
        // depth 255 may have members at depth 256, but a member at depth 256 may not have members
        // of its own. This matches the writer, which refuses depth 257.
        if (depth >= kMaxGroupDepth) {
          path().pop();
          json_.failHere("groups are nested deeper than " + std::to_string(kMaxGroupDepth) +
                         " levels");
        }
        // `s` stays valid across this call, since slots_ is a deque.
        readEntity(static_cast<std::uint16_t>(depth + 1));
      });
      break;
    case FieldType::AttributeList: {
      // Read into a list kept for the next group, then moved into one of the exact
      // size: one allocation per group, not one per doubling.
      attributesRead_.clear();
      json_.list("a list", [&](std::size_t) { attributesRead_.push_back(readAttribute()); });
      s.attributes.clear();
      s.attributes.reserve(attributesRead_.size());
      std::move(attributesRead_.begin(), attributesRead_.end(), std::back_inserter(s.attributes));
      break;
    }
  }
}

void Reader::finishEntity(EntitySlots& s, std::size_t self) {
  // An entity without "kind" is refused, with the path of that field.
  if (s.kind < 0) json_.fail(path().with("kind"), "missing");
  const EntityKind& kind = fields_.kinds[s.kind];
  // Fields read before the kind was known are checked now.
  if (const FieldMask stray = s.present & ~kind.allowed) {
    for (std::size_t id = 0; id < fields_.fields.size(); ++id) {
      if ((stray & fieldBit(static_cast<int>(id))) != 0)
        json_.unknownField(fields_.fields[id].name);
    }
  }
  PendingEntity& pending = pending_.at(self);
  Entity& entity = pending_.entity(self);
  pending.given = s.given;
  // The shape starts as the kind's blank, and fillShape overwrites only the fields that were
  // given.
  entity.shape = kind.blank;
  // Without a "handle" field, entity.handle keeps the value it had from pending_.
  if ((s.present & fieldBit(fields_.handle)) != 0) entity.handle = s.handle;
  if ((s.present & fieldBit(fields_.layer)) != 0) {
    // The range check for "layer" ran in readEntityField through field.min and field.max.
    entity.layer = static_cast<int>(s.integers[fields_.layer]);
    pending.given |= kGivenLayer;
  }
  // Copied whether given or not; pending.given tells which parts came from the file.
  entity.pen = s.pen;
  std::visit([&](auto& shape) { fillShape(s, shape, pending); }, entity.shape);
  // Only a group keeps attributes; they are moved, since the slots are reused.
  if (auto* group = std::get_if<Group>(&entity.shape)) group->attributes = std::move(s.attributes);
}

// Walks Table<S>::fields in order alongside kind.tableFields, which holds the field id of each
// table entry, so `i` must advance once per entry, given or not.
template <class S>
void Reader::fillShape(EntitySlots& s, S& shape, PendingEntity& pending) {
  const EntityKind& kind = fields_.kinds[s.kind];
  std::size_t i = 0;
  for (const Field<S>& field : Table<S>::fields) {
    const int id = kind.tableFields[i++];
    if ((s.present & fieldBit(id)) == 0) {
      // A required field left out is refused; an optional one keeps the blank shape's value.
      if (field.required) json_.fail(path().with(field.name), "missing");
      continue;
    }
    // Dispatches on the member pointer's type. Texts and lists are moved out of the slots, which
    // is harmless because their bits are cleared before the slots are used again.
    std::visit(Overloaded{
                   [&](Point S::*m) { shape.*m = s.points[id]; },
                   [&](double S::*m) { shape.*m = s.numbers[id]; },
                   [&](std::string S::*m) { shape.*m = std::move(s.texts[id]); },
                   [&](std::vector<Point> S::*m) { shape.*m = std::move(s.lists[id]); },
                   [&](TextSize S::*m) {
                     const auto& v = s.sizes[id];
                     shape.*m = TextSize{v[0], v[1], v[2], v[3]};
                     pending.given |= kGivenSize;
                     // For example, [2, 3] marks the size as given, while [2, 3, 0, 1] also marks
                     // its extras.
                     if (s.sizeCounts[id] == 4) pending.given |= kGivenSizeExtras;
                   },
                   [&](IntField<S> f) { shape.*(f.member) = static_cast<int>(s.integers[id]); },
               },
               field.member);
  }
}

Attribute Reader::readAttribute() {
  Attribute attribute;
  bool named = false;
  std::optional<std::string> type;
  RawValue value;
  // The type may come after the value, so the value is held raw until the object is closed.
  json_.object("an object", [&](const std::string& name) {
    if (name == "name") {
      attribute.name = json_.at("name", [&] { return json_.text(); });
      named = true;
    } else if (name == "type") {
      type = json_.at("type", [&] { return json_.text(); });
    } else if (name == "value") {
      json_.at("value", [&] {
        value.kind = in_.peek();
        if (value.kind == JsonKind::Text) {
          in_.text(value.text);
        } else if (value.kind == JsonKind::Number) {
          // A number is kept as written, so its type can decide later how it is parsed.
          value.text = in_.number();
        } else if (value.kind == JsonKind::True || value.kind == JsonKind::False) {
          value.flag = in_.boolean();
        } else {
          json_.failHere("expected a text, a number, true or false, found " + json_.found());
        }
      });
    } else {
      json_.unknownField(name);
    }
  });
  if (!named) json_.fail(path().with("name"), "missing");
  if (value.kind == JsonKind::End) json_.fail(path().with("value"), "missing");
  attribute.value = attributeValue(std::move(type), value);
  return attribute;
}

// A left-out type follows the value: text, boolean, int32 for integers, else double.
AttributeValue Reader::attributeValue(std::optional<std::string> type, RawValue& value) {
  const bool isText = value.kind == JsonKind::Text;
  const bool isNumber = value.kind == JsonKind::Number;
  const bool isBoolean = !isText && !isNumber;
  // "12" counts as integral; "12.0" and "1e3" do not, so without a type they become doubles.
  const bool integral = isNumber && value.text.find_first_of(".eE") == std::string::npos;
  // For example, 7 becomes int32, 7.5 becomes double, "7" becomes text, and true becomes boolean.
  if (!type) type = isText ? "text" : isBoolean ? "boolean" : integral ? "int32" : "double";
  const auto fail = [&](const std::string& message) { json_.fail(path().with("value"), message); };
  const auto shown = [&] {
    return isText     ? "the text \"" + excerpt(value.text) + "\""
           : isNumber ? "the number " + excerpt(value.text)
                      : std::string(value.flag ? "true" : "false");
  };
  const auto integer = [&](std::int64_t min, std::int64_t max) {
    if (!integral) fail("expected an integer, found " + shown());
    std::int64_t n = 0;
    const auto [end, error] =
        std::from_chars(value.text.data(), value.text.data() + value.text.size(), n);
    // from_chars also fails past the int64 range. A typed bound catches the rest: 40000 as int16
    // fails here.
    if (error != std::errc{} || n < min || n > max) {
      fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
           ", found " + excerpt(value.text));
    }
    return n;
  };
  if (*type == "text") {
    if (!isText) fail("expected a text, found " + shown());
    return std::move(value.text);
  }
  if (*type == "int16") return static_cast<std::int16_t>(integer(kInt16Min, kInt16Max));
  if (*type == "int32") return static_cast<std::int32_t>(integer(kInt32Min, kInt32Max));
  if (*type == "double") {
    if (!isNumber) fail("expected a number, found " + shown());
    double d = 0;
    const auto [end, error] =
        std::from_chars(value.text.data(), value.text.data() + value.text.size(), d);
    // A number too small to hold, such as 1e-400, reads as 0.0 below; one too large is refused.
    if (error == std::errc::result_out_of_range && !tooSmallToHold(value.text)) {
      fail("the number " + excerpt(value.text) + " is too large for this program");
    }
    return error == std::errc{} ? d : 0.0;
  }
  if (*type == "boolean") {
    if (!isBoolean) fail("expected true or false, found " + shown());
    return value.flag;
  }
  // Any type name other than the five above is refused, with the path of "type".
  json_.fail(path().with("type"), "unknown attribute type \"" + excerpt(*type) +
                                      "\" (expected text, int16, int32, double or boolean)");
}

}  // namespace

Drawing readDrawingFrom(const JsonScanner::Source& source, const std::string& sourceName) {
  JsonScanner scanner(source, sourceName);
  return Reader(scanner).read();
}

// Bytes are taken straight from the stream buffer with sgetn, bypassing the stream's own reading;
// a count of 0 or less is handed on as 0.
Drawing readDrawing(std::istream& in, const std::string& sourceName) {
  std::streambuf* buffer = in.rdbuf();
  return readDrawingFrom(
      [&](char* into, std::size_t size) -> std::size_t {
        const std::streamsize got = buffer->sgetn(into, static_cast<std::streamsize>(size));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
      },
      sourceName);
}

}  // namespace cad
