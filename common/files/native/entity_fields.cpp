/*
 * Builds, once, the table of every field name an entity may carry and of every entity kind. The
 * six common fields come first, then each kind's table fields in the order of the Shape
 * alternatives. Each name maps to one FieldType and, for integers, a range. Names are found
 * through an open-addressed table of 256 byte slots keyed by length and first eight bytes. Each
 * kind records its allowed fields as a bit mask over the field numbers.
 */
#include "common/files/native/entity_fields.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "common/drawing/shape_fields.h"

namespace cad {

namespace {

using shape_fields::Field;
using shape_fields::IntField;
using shape_fields::Table;

// One value-initialized Shape per alternative, index 0 to N-1, so the kinds are numbered in the
// variant's own order.
template <std::size_t... I>
std::vector<Shape> blankShapes(std::index_sequence<I...>) {
  return {Shape{std::in_place_index<I>}...};
}

}  // namespace

const EntityFields& EntityFields::get() {
  // Built on the first call and shared after that; the constructor is private, so this is the only
  // instance.
  static const EntityFields fields;
  return fields;
}

EntityFields::EntityFields() {
  // Must come before any add(), because a probe stops at the first negative slot.
  byName_.fill(-1);
  // fields starts empty, so these six take numbers 0 to 5 and the table fields start at 6.
  handle = add({"handle", FieldType::HandleValue, 1, kLargestHandle});
  kind = add({"kind", FieldType::KindName});
  layer = add({"layer", FieldType::IntegerValue, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max()});
  pen = add({"pen", FieldType::PenObject});
  members = add({"members", FieldType::MemberList});
  attributes = add({"attributes", FieldType::AttributeList});
  for (Shape& blank : blankShapes(std::make_index_sequence<std::variant_size_v<Shape>>{})) {
    addKind(std::move(blank));
  }
}

int EntityFields::find(std::string_view name) const {
  const Key key = keyOf(name);
  // The mask wraps the probe around the end, which works because kTableSize is a power of two.
  for (std::size_t at = slotOf(key); byName_[at] >= 0; at = (at + 1) & (kTableSize - 1)) {
    const auto i = static_cast<std::size_t>(byName_[at]);
    // Length and head decide names of up to eight bytes; only longer names compare their remaining
    // bytes.
    if (keys_[i].head == key.head && keys_[i].length == key.length &&
        (key.length <= 8 || std::memcmp(name.data() + 8, fields[i].name + 8, key.length - 8) == 0)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int EntityFields::kindOf(std::string_view name) const {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (name == kinds[i].name) return static_cast<int>(i);
  }
  return -1;
}

int EntityFields::add(EntityField field) {
  const int found = find(field.name);
  // A name shared by several kinds keeps the number and type it got first.
  if (found >= 0) return found;
  fields.push_back(field);
  keys_.push_back(keyOf(field.name));
  const int id = static_cast<int>(fields.size()) - 1;
  std::size_t at = slotOf(keys_.back());
  while (byName_[at] >= 0) at = (at + 1) & (kTableSize - 1);
  byName_[at] = static_cast<std::int8_t>(id);
  return id;
}

void EntityFields::addKind(Shape blank) {
  EntityKind info{kindName(blank),
                  blank,
                  fieldBit(handle) | fieldBit(kind) | fieldBit(layer) | fieldBit(pen),
                  {}};
  std::visit(
      [&](const auto& shape) {
        using S = std::decay_t<decltype(shape)>;
        for (const Field<S>& field : Table<S>::fields) {
          const auto type = [&](FieldType t) { return EntityField{field.name, t}; };
          const int id = add(std::visit(
              Overloaded{
                  [&](Point S::*) { return type(FieldType::PointValue); },
                  [&](double S::*) { return type(FieldType::NumberValue); },
                  [&](std::string S::*) { return type(FieldType::TextValue); },
                  [&](std::vector<Point> S::*) { return type(FieldType::PointList); },
                  [&](TextSize S::*) { return type(FieldType::TextSizeValue); },
                  [&](IntField<S> f) {
                    return EntityField{field.name, FieldType::IntegerValue, f.min, f.max};
                  },
              },
              field.member));
          info.allowed |= fieldBit(id);
          info.tableFields.push_back(id);
        }
      },
      blank);
  if (std::holds_alternative<Group>(blank))
    info.allowed |= fieldBit(members) | fieldBit(attributes);
  kinds.push_back(std::move(info));
}

}  // namespace cad
