/*
 * Writes a drawing as the native JSON document and reads one back. Writing builds one tree:
 * header, layers, modal state and the top-level entities, with group members nested under their
 * group and shape fields taken from the shape_fields tables. Reading goes through Reader. It
 * checks format and version, reads scale, layers and modal state, and reads entities into Pending
 * trees without touching the drawing. Left-out handles are given out only once every named handle
 * is known, and then the trees are inserted. JSON library errors are reworded into
 * DrawingFileError, with a line and column for parse errors.
 */
#include "common/files/drawing_json.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <variant>

#include "common/drawing/shape_fields.h"
#include "common/files/json_fields.h"

namespace cad {

namespace {

using shape_fields::Field;
using shape_fields::IntField;
using shape_fields::Table;
using json_fields::FieldReader;
using json_fields::item;
using json_fields::Json;
using json_fields::kInt16Max;
using json_fields::kInt16Min;
using json_fields::kInt32Max;
using json_fields::kInt32Min;
using json_fields::member;

// Reading requires exactly this name and version.
constexpr const char* kFormatName = "civil-drawing";
constexpr std::int64_t kFormatVersion = 1;
// Bounds the reader's recursion, so that no input can exhaust the stack.
constexpr int kMaxGroupDepth = 256;

// A blank shape of every kind, in the order of the variant, to look kinds up by name.
template <std::size_t... I>
std::vector<Shape> blankShapes(std::index_sequence<I...>) {
  // Builds one value-initialised alternative per variant index, so allKinds()[i] holds the i-th
  // kind.
  return {Shape{std::in_place_index<I>}...};
}
const std::vector<Shape>& allKinds() {
  // Built once, on the first call, as a function-local static.
  static const std::vector<Shape> kinds =
      blankShapes(std::make_index_sequence<std::variant_size_v<Shape>>{});
  return kinds;
}

// ---------------------------------------------------------------------------
// Writing

const char* const kAttributeTypes[] = {"text", "int16", "int32", "double", "boolean"};

Json attributeJson(const Attribute& attribute) {
  Json out = Json::object();
  out["name"] = attribute.name;
  // The type is picked by the variant's index, so kAttributeTypes must follow the order of
  // Attribute's value alternatives. These are the same names readAttribute accepts.
  out["type"] = kAttributeTypes[attribute.value.index()];
  out["value"] = std::visit(Overloaded{[](double d) { return json_fields::finiteNumber(d); },
                                       [](const auto& v) { return Json(v); }},
                            attribute.value);
  return out;
}

template <class S>
void writeFields(const S& shape, Json& out) {
  // Every table field is written, optional ones included, so reading the output back sets each
  // field from the file.
  for (const Field<S>& field : Table<S>::fields) {
    out[field.name] =
        std::visit(Overloaded{
                       [&](Point S::*m) { return json_fields::point(shape.*m); },
                       [&](double S::*m) { return json_fields::number(shape.*m); },
                       [&](std::string S::*m) { return Json(shape.*m); },
                       [&](std::vector<Point> S::*m) { return json_fields::points(shape.*m); },
                       [&](TextSize S::*m) { return json_fields::textSize(shape.*m); },
                       [&](IntField<S> f) { return Json(shape.*(f.member)); },
                   },
                   field.member);
  }
}

// Recurses through group members. Because writeDrawing starts only from top-level handles, a
// member appears only nested under its group.
Json entityJson(const Drawing& drawing, Handle handle) {
  const Entity& entity = drawing.at(handle);
  Json out = Json::object();
  out["handle"] = entity.handle;
  out["kind"] = kindName(entity.shape);
  out["layer"] = entity.layer;
  out["pen"] = json_fields::pen(entity.pen);
  // For a group this writes nothing, because its table is empty.
  std::visit([&](const auto& shape) { writeFields(shape, out); }, entity.shape);
  if (const auto* group = std::get_if<Group>(&entity.shape)) {
    Json members = Json::array();
    for (Handle m : group->members) members.push_back(entityJson(drawing, m));
    out["members"] = std::move(members);
    Json attributes = Json::array();
    for (const Attribute& a : group->attributes) attributes.push_back(attributeJson(a));
    out["attributes"] = std::move(attributes);
  }
  return out;
}

Json modalJson(const ModalState& modal) {
  Json out = Json::object();
  out["pen"] = json_fields::pen(modal.pen);
  out["layer"] = modal.layer;
  out["fixedTextSize"] = json_fields::textSize(modal.fixedText);
  out["scalableTextSize"] = json_fields::textSize(modal.scalableText);
  Json parameters = Json::array();
  for (double p : modal.dimensionParameters) parameters.push_back(json_fields::number(p));
  out["dimensionParameters"] = std::move(parameters);
  const DimensionTextAttribute& text = modal.dimensionText;
  out["dimensionText"] = Json{{"flag1", text.flag1},
                              {"flag2", text.flag2},
                              {"code", text.code},
                              {"height", json_fields::number(text.height)}};
  return out;
}

Json layerJson(int number, const Layer& layer) {
  Json out = Json::object();
  out["number"] = number;
  out["name"] = layer.name;
  out["values"] = layer.values;
  // Written as the pair [a, b] that readLayers expects.
  out["scale"] = Json::array({layer.scaleA, layer.scaleB});
  return out;
}

// ---------------------------------------------------------------------------
// Reading

// An entity read but not yet in the drawing: handles are given out only once every
// handle the file names is known, so that a left-out handle never takes a named one.
struct Pending {
  Entity entity;
  std::string path;
  // The entity's group members, in file order, still waiting for handles.
  std::vector<Pending> members;
};

// Parses one document. read must be the only entry point, since it sets modal_ before entities are
// read and sets nextFree_ before handles are given.
class Reader {
 public:
  explicit Reader(const std::string& source) : fields_(source) {}

  Drawing read(const Json& root);

 private:
  void readScale(const Json& value, Drawing& drawing) const;
  void readLayers(const Json& value, Drawing& drawing) const;
  void readModal(const Json& value, ModalState& modal) const;
  Pending readEntity(const Json& value, const std::string& path, int depth);
  template <class S>
  void readFields(const Json& value, const std::string& path, S& shape) const;
  void readGroup(const Json& value, const std::string& path, int depth, Pending& pending);
  Attribute readAttribute(const Json& value, const std::string& path) const;
  void giveHandles(Pending& pending);
  void insert(Drawing& drawing, Pending& pending, Handle parent) const;

  FieldReader fields_;
  ModalState modal_;  // entities without pen, layer or size take the modal ones
  // Each named handle with the path of its first occurrence, used for the duplicate message and to
  // skip named handles when free ones are searched for.
  std::map<Handle, std::string> named_;
  std::int64_t nextFree_ = 1;  // above every named handle
  Handle lowFree_ = 1;         // where the search for a free one goes on

};

Drawing Reader::read(const Json& root) {
  if (!root.is_object()) fields_.fail("", "expected an object at the top level");
  fields_.expectObject(
      root, "", {"format", "version", "hostVersion", "scale", "layers", "modal", "entities"});
  if (!root.contains("format")) fields_.fail("format", "missing; expected \"civil-drawing\"");
  if (fields_.text(root["format"], "format") != kFormatName) {
    fields_.fail("format",
                 "not a drawing file: expected \"civil-drawing\", found " + root["format"].dump());
  }
  if (!root.contains("version")) fields_.fail("version", "missing; expected 1");
  // The full int64 range is accepted here, so any other integer version gets the "unsupported
  // version" message rather than a range error.
  const std::int64_t version =
      fields_.integer(root["version"], "version", std::numeric_limits<std::int64_t>::min(),
                      std::numeric_limits<std::int64_t>::max());
  if (version != kFormatVersion) {
    fields_.fail("version", "unsupported version " + std::to_string(version) +
                                "; this program reads version 1");
  }

  Drawing drawing;
  if (root.contains("hostVersion"))
    drawing.hostVersion = fields_.text(root["hostVersion"], "hostVersion");
  if (root.contains("scale")) readScale(root["scale"], drawing);
  if (root.contains("layers")) readLayers(root["layers"], drawing);
  if (root.contains("modal")) readModal(root["modal"], drawing.modal);
  // Copied after the file's modal state is read, so entities default to its pen, layer and text
  // sizes.
  modal_ = drawing.modal;

  std::vector<Pending> entities;
  if (root.contains("entities")) {
    const Json& list = fields_.expectList(root["entities"], "entities");
    for (std::size_t i = 0; i < list.size(); ++i) {
      entities.push_back(readEntity(list[i], item("entities", i), 0));
    }
  }
  // A map's last key is its largest, so named handles 5 and 9 make 10 the first left-out handle;
  // with none named it is 1.
  nextFree_ = named_.empty() ? 1 : std::int64_t{named_.rbegin()->first} + 1;
  // All trees get their handles before any is inserted, so no handle given out can clash with one
  // named later in the file.
  for (Pending& pending : entities) giveHandles(pending);
  for (Pending& pending : entities) insert(drawing, pending, 0);
  return drawing;
}

void Reader::readScale(const Json& value, Drawing& drawing) const {
  if (!value.is_array() || value.size() != 2) fields_.fail("scale", "expected a scale pair [a, b]");
  drawing.scaleA =
      static_cast<std::int32_t>(fields_.integer(value[0], "scale[0]", kInt32Min, kInt32Max));
  drawing.scaleB =
      static_cast<std::int32_t>(fields_.integer(value[1], "scale[1]", kInt32Min, kInt32Max));
  // The divisor of the scale pair may not be 0.
  if (drawing.scaleB == 0) fields_.fail("scale[1]", "the scale's divisor must not be 0");
}

void Reader::readLayers(const Json& value, Drawing& drawing) const {
  const Json& list = fields_.expectList(value, "layers");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = item("layers", i);
    const Json& entry = list[i];
    fields_.expectObject(entry, path, {"number", "name", "values", "scale"});
    if (!entry.contains("number")) fields_.fail(member(path, "number"), "missing");
    const int number = static_cast<int>(
        fields_.integer(entry["number"], member(path, "number"), kInt32Min, kInt32Max));
    // A repeated layer number fails instead of overwriting the first entry.
    if (drawing.layers.count(number) != 0) {
      fields_.fail(member(path, "number"), "layer " + std::to_string(number) + " is listed twice");
    }
    Layer layer;
    if (entry.contains("name")) layer.name = fields_.text(entry["name"], member(path, "name"));
    if (entry.contains("values")) {
      const std::string at = member(path, "values");
      const Json& values = entry["values"];
      // The array's size must equal Layer::values' size (four).
      if (!values.is_array() || values.size() != layer.values.size()) {
        fields_.fail(at, "expected four integers");
      }
      for (std::size_t v = 0; v < layer.values.size(); ++v) {
        layer.values[v] = static_cast<std::int16_t>(
            fields_.integer(values[v], item(at, v), kInt16Min, kInt16Max));
      }
    }
    if (entry.contains("scale")) {
      const std::string at = member(path, "scale");
      const Json& scale = entry["scale"];
      if (!scale.is_array() || scale.size() != 2) fields_.fail(at, "expected a scale pair [a, b]");
      layer.scaleA =
          static_cast<std::int32_t>(fields_.integer(scale[0], item(at, 0), kInt32Min, kInt32Max));
      layer.scaleB =
          static_cast<std::int32_t>(fields_.integer(scale[1], item(at, 1), kInt32Min, kInt32Max));
    }
    drawing.layers.emplace(number, std::move(layer));
  }
}

void Reader::readModal(const Json& value, ModalState& modal) const {
  fields_.expectObject(value, "modal",
                       {"pen", "layer", "fixedTextSize", "scalableTextSize", "dimensionParameters",
                        "dimensionText"});
  // The current pen is passed as the starting value for what the file's pen object leaves out.
  if (value.contains("pen")) modal.pen = fields_.pen(value["pen"], "modal.pen", modal.pen);
  if (value.contains("layer")) {
    modal.layer =
        static_cast<int>(fields_.integer(value["layer"], "modal.layer", kInt32Min, kInt32Max));
  }
  if (value.contains("fixedTextSize")) {
    modal.fixedText =
        fields_.textSize(value["fixedTextSize"], "modal.fixedTextSize", modal.fixedText);
  }
  if (value.contains("scalableTextSize")) {
    modal.scalableText =
        fields_.textSize(value["scalableTextSize"], "modal.scalableTextSize", modal.scalableText);
  }
  if (value.contains("dimensionParameters")) {
    const std::string at = "modal.dimensionParameters";
    const Json& list = value["dimensionParameters"];
    // The list must have exactly as many entries as the modal array (five).
    if (!list.is_array() || list.size() != modal.dimensionParameters.size()) {
      fields_.fail(at, "expected five numbers");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      modal.dimensionParameters[i] = fields_.number(list[i], item(at, i));
    }
  }
  if (value.contains("dimensionText")) {
    const std::string at = "modal.dimensionText";
    const Json& text = value["dimensionText"];
    fields_.expectObject(text, at, {"flag1", "flag2", "code", "height"});
    DimensionTextAttribute& out = modal.dimensionText;
    if (text.contains("flag1")) out.flag1 = fields_.boolean(text["flag1"], member(at, "flag1"));
    if (text.contains("flag2")) out.flag2 = fields_.boolean(text["flag2"], member(at, "flag2"));
    if (text.contains("code")) {
      out.code = static_cast<std::int16_t>(
          fields_.integer(text["code"], member(at, "code"), kInt16Min, kInt16Max));
    }
    if (text.contains("height")) out.height = fields_.number(text["height"], member(at, "height"));
  }
}

template <class S>
void Reader::readFields(const Json& value, const std::string& path, S& shape) const {
  for (const Field<S>& field : Table<S>::fields) {
    const std::string at = member(path, field.name);
    // A left-out optional field keeps the value already in the shape: a blank kind's default, or
    // the modal size for texts.
    if (!value.contains(field.name)) {
      if (field.required) fields_.fail(at, "missing");
      continue;
    }
    const Json& v = value[field.name];
    std::visit(Overloaded{
                   [&](Point S::*m) { shape.*m = fields_.point(v, at); },
                   [&](double S::*m) { shape.*m = fields_.number(v, at); },
                   [&](std::string S::*m) { shape.*m = fields_.text(v, at); },
                   [&](std::vector<Point> S::*m) { shape.*m = fields_.points(v, at); },
                   [&](TextSize S::*m) { shape.*m = fields_.textSize(v, at, shape.*m); },
                   [&](IntField<S> f) {
                     // The cast cannot lose bits, because the range is at most that of int16.
                     shape.*(f.member) = static_cast<int>(fields_.integer(v, at, f.min, f.max));
                   },
               },
               field.member);
  }
}

// Reads one entity and, for a group, its subtree. The order is: the kind, the allowed keys,
// handle, layer and pen, then modal text sizes, then the table fields, then members.
Pending Reader::readEntity(const Json& value, const std::string& path, int depth) {
  fields_.requireObject(value, path);
  if (!value.contains("kind")) fields_.fail(member(path, "kind"), "missing");
  const std::string kind = fields_.text(value["kind"], member(path, "kind"));
  const auto& kinds = allKinds();
  auto found =
      std::find_if(kinds.begin(), kinds.end(), [&](const Shape& s) { return kind == kindName(s); });
  if (found == kinds.end()) fields_.fail(member(path, "kind"), "unknown kind \"" + kind + "\"");

  Pending pending;
  pending.path = path;
  Entity& entity = pending.entity;
  entity.shape = *found;
  // Layer and pen start as the modal ones, so a left-out key takes the file's modal value.
  entity.layer = modal_.layer;
  entity.pen = modal_.pen;

  // The allowed keys are the common ones, the kind's table fields and, for groups, members and
  // attributes.
  std::vector<std::string> known{"handle", "kind", "layer", "pen"};
  std::visit(
      [&](const auto& shape) {
        for (const auto& field : Table<std::decay_t<decltype(shape)>>::fields)
          known.push_back(field.name);
      },
      entity.shape);
  if (std::holds_alternative<Group>(entity.shape)) {
    known.push_back("members");
    known.push_back("attributes");
  }
  fields_.expectObject(value, path, known);

  if (value.contains("handle")) {
    const std::string at = member(path, "handle");
    // Named handles are 1..kLargestHandle. A handle of 0 means none was given, and giveHandles
    // fills it.
    entity.handle = static_cast<Handle>(fields_.integer(value["handle"], at, 1, kLargestHandle));
    // emplace fails if the handle is already named, and the message gives both paths, such as
    // "(also at entities[0].handle)".
    auto [it, fresh] = named_.emplace(entity.handle, at);
    if (!fresh) {
      fields_.fail(at, "duplicate handle " + std::to_string(entity.handle) + " (also at " +
                           it->second + ")");
    }
  }
  if (value.contains("layer")) {
    entity.layer = static_cast<int>(
        fields_.integer(value["layer"], member(path, "layer"), kInt32Min, kInt32Max));
  }
  if (value.contains("pen"))
    entity.pen = fields_.pen(value["pen"], member(path, "pen"), entity.pen);

  // This must come before readFields, so that a left-out size keeps the modal one.
  std::visit(Overloaded{
                 [&](FixedText& text) { text.size = modal_.fixedText; },
                 [&](ScalableText& text) { text.size = modal_.scalableText; },
                 [](auto&) {},
             },
             entity.shape);
  std::visit([&](auto& shape) { readFields(value, path, shape); }, entity.shape);
  if (std::holds_alternative<Group>(entity.shape)) readGroup(value, path, depth, pending);
  return pending;
}

void Reader::readGroup(const Json& value, const std::string& path, int depth, Pending& pending) {
  if (value.contains("members")) {
    const std::string at = member(path, "members");
    const Json& list = fields_.expectList(value["members"], at);
    // Top-level entities are at depth 0. The check fails only when a group at depth 256 has
    // members, so an empty member list at that depth is accepted. The check runs before recursing,
    // so the stack depth stays bounded.
    if (!list.empty() && depth >= kMaxGroupDepth) {
      fields_.fail(at,
                   "groups are nested deeper than " + std::to_string(kMaxGroupDepth) + " levels");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      pending.members.push_back(readEntity(list[i], item(at, i), depth + 1));
    }
  }
  if (value.contains("attributes")) {
    const std::string at = member(path, "attributes");
    const Json& list = fields_.expectList(value["attributes"], at);
    // readEntity has already made the shape a Group, so std::get cannot throw here.
    auto& attributes = std::get<Group>(pending.entity.shape).attributes;
    for (std::size_t i = 0; i < list.size(); ++i) {
      attributes.push_back(readAttribute(list[i], item(at, i)));
    }
  }
}

// A left-out type follows the value: text, boolean, int32 for integers, else double.
Attribute Reader::readAttribute(const Json& value, const std::string& path) const {
  fields_.expectObject(value, path, {"name", "type", "value"});
  if (!value.contains("name")) fields_.fail(member(path, "name"), "missing");
  if (!value.contains("value")) fields_.fail(member(path, "value"), "missing");
  Attribute attribute;
  attribute.name = fields_.text(value["name"], member(path, "name"));
  const Json& v = value["value"];
  const std::string at = member(path, "value");
  std::string type;
  if (value.contains("type")) {
    type = fields_.text(value["type"], member(path, "type"));
  } else {
    // For example, "x" becomes text, true boolean, 7 int32 and 7.5 double.
    type = v.is_string()           ? "text"
           : v.is_boolean()        ? "boolean"
           : v.is_number_integer() ? "int32"
                                   : "double";
  }
  if (type == "text") {
    attribute.value = fields_.text(v, at);
  } else if (type == "int16") {
    // The cast follows the range check, so the value fits.
    attribute.value = static_cast<std::int16_t>(fields_.integer(v, at, kInt16Min, kInt16Max));
  } else if (type == "int32") {
    attribute.value = static_cast<std::int32_t>(fields_.integer(v, at, kInt32Min, kInt32Max));
  } else if (type == "double") {
    attribute.value = fields_.finiteNumber(v, at);
  } else if (type == "boolean") {
    attribute.value = fields_.boolean(v, at);
  } else {
    fields_.fail(member(path, "type"), "unknown attribute type \"" + type +
                                           "\" (expected text, int16, int32, double or boolean)");
  }
  return attribute;
}

// Runs in preorder, so a group takes its handle before its members.
void Reader::giveHandles(Pending& pending) {
  if (pending.entity.handle == 0) {
    // For example, with 9 named and nothing else, three left-out entities get 10, 11 and 12.
    if (nextFree_ <= kLargestHandle) {
      pending.entity.handle = static_cast<Handle>(nextFree_++);
    } else {
      // Above the largest named handle there is none left: take the lowest free ones.
      while (named_.count(lowFree_) != 0) ++lowFree_;
      pending.entity.handle = lowFree_++;
    }
  }
  for (Pending& m : pending.members) giveHandles(m);
}

void Reader::insert(Drawing& drawing, Pending& pending, Handle parent) const {
  // Also in preorder, so a member's group is already in the drawing when addToGroup gets its
  // handle.
  const Handle handle = parent == 0 ? drawing.add(std::move(pending.entity))
                                    : drawing.addToGroup(parent, std::move(pending.entity));
  for (Pending& m : pending.members) insert(drawing, m, handle);
}

// The line and column (counted in characters) of a byte offset of the text.
std::string lineAndColumn(const std::string& text, std::size_t offset) {
  // The offset is clamped, so an offset past the end names the text's last position.
  offset = std::min(offset, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  std::size_t column = 1;
  for (std::size_t i = lineStart; i < offset; ++i) {
    // Counts characters rather than bytes. In "aé" followed by an error at byte 3, 'a' and é's
    // lead byte each add one, giving column 3.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;  // not a continuation byte
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The library's message without its own prefix and position.
std::string plainMessage(const std::string& what) {
  std::size_t start = what.find("] ");
  start = start == std::string::npos ? 0 : start + 2;
  const std::size_t column = what.find("column ", start);
  if (column != std::string::npos) {
    const std::size_t colon = what.find(": ", column);
    if (colon != std::string::npos) start = colon + 2;
  }
  return what.substr(start);
}

}  // namespace

void writeDrawing(const Drawing& drawing, std::ostream& out) {
  Json root = Json::object();
  root["format"] = kFormatName;
  root["version"] = kFormatVersion;
  root["hostVersion"] = drawing.hostVersion;
  root["scale"] = Json::array({drawing.scaleA, drawing.scaleB});
  Json layers = Json::array();
  for (const auto& [number, layer] : drawing.layers) layers.push_back(layerJson(number, layer));
  root["layers"] = std::move(layers);
  root["modal"] = modalJson(drawing.modal);
  Json entities = Json::array();
  // Only top-level handles start the walk, because entityJson nests each member under its group.
  for (Handle handle : drawing.topLevel()) entities.push_back(entityJson(drawing, handle));
  root["entities"] = std::move(entities);
  std::string text;
  try {
    // The tree is dumped into a string first, so a failed dump leaves out untouched.
    text = root.dump(2);
  } catch (const Json::type_error& e) {
    throw DrawingFileError(std::string("the drawing cannot be written: ") + plainMessage(e.what()));
  }
  out << text << '\n';
}

Drawing readDrawing(std::istream& in, const std::string& sourceName) {
  // The whole text is kept, because a parse error is turned into a line and column from it.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw DrawingFileError(sourceName + ": cannot be read");
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library's byte position is stepped back by one to a zero-based offset, and 0 stays 0.
    const std::size_t offset = e.byte == 0 ? 0 : e.byte - 1;
    throw DrawingFileError(sourceName + ": " + lineAndColumn(text, offset) + ": " +
                           plainMessage(e.what()));
  } catch (const Json::exception& e) {
    throw DrawingFileError(sourceName + ": " + plainMessage(e.what()));
  }
  // The source name gives each field error its file.
  return Reader(sourceName).read(root);
}

}  // namespace cad
