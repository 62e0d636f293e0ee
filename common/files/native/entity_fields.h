// The fields an entity of a drawing file may have, by name: those every entity has, a
// group's members and attributes, and those of each kind's table (shape_fields.h).
// Each name has one type whatever the kind, so a field can be read before the kind
// that allows it is known.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/drawing/entity.h"

namespace cad {

enum class FieldType {
  // the kinds' own fields
  PointValue,
  NumberValue,
  TextValue,
  PointList,
  TextSizeValue,
  IntegerValue,
  // fields of every entity, or of groups
  HandleValue,
  KindName,
  PenObject,
  MemberList,
  AttributeList,
};

struct EntityField {
  const char* name;
  FieldType type;
  std::int64_t min = 0;  // the range of an integer
  std::int64_t max = 0;
};

// A set of fields, one bit per field number.
using FieldMask = std::uint64_t;
constexpr FieldMask fieldBit(int id) { return FieldMask{1} << id; }

struct EntityKind {
  const char* name;
  Shape blank;
  FieldMask allowed;
  std::vector<int> tableFields;  // the numbers of the kind's table fields, in table order
};

class EntityFields {
 public:
  static const EntityFields& get();

  // The number of the field of that name, or -1.
  int find(std::string_view name) const;
  // The number of the kind of that name, or -1.
  int kindOf(std::string_view name) const;

  std::vector<EntityField> fields;
  std::vector<EntityKind> kinds;
  // The numbers of the fields that are not in the kinds' tables.
  int handle, kind, layer, pen, members, attributes;

 private:
  EntityFields();
  int add(EntityField field);
  void addKind(Shape blank);

  // A name's length and its first eight bytes as one word tell almost every name
  // apart at once; the fields are found by that word's hash, open addressing (-1:
  // empty), so a name costs one or two comparisons of words, not one per field.
  struct Key {
    std::size_t length;
    std::uint64_t head;
  };
  static Key keyOf(std::string_view name) {
    std::uint64_t head = 0;
    const std::size_t n = name.size() < 8 ? name.size() : 8;
    for (std::size_t k = 0; k < n; ++k) head |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * k);
    return {name.size(), head};
  }
  static constexpr std::size_t kTableSize = 256;
  static std::size_t slotOf(Key key) {
    return static_cast<std::size_t>(((key.head ^ key.length) * 0x9E3779B97F4A7C15ULL) >> 56);
  }
  std::vector<Key> keys_;  // of the fields, by number
  std::array<std::int8_t, kTableSize> byName_;
};

}  // namespace cad
