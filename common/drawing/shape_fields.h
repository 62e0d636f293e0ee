// The fields of each entity kind: one table per kind, naming each field as files spell
// it, where it lives in the struct, and whether a file may leave it out. The same
// tables drive reading, writing and the check of a shape's numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/drawing/entity.h"

namespace cad::shape_fields {

// The range of a 16-bit signed integer, given to IntField for integer codes that take any such
// value.
constexpr std::int64_t kInt16Min = -32768;
constexpr std::int64_t kInt16Max = 32767;

// An int member together with the inclusive range a file's value must lie in. The reader passes
// min and max to FieldReader::integer, and the writer stores the int as it is.
template <class S>
struct IntField {
  int S::*member;
  std::int64_t min;
  std::int64_t max;
};

// Each visitor over this variant (reading, writing, the bounds check) is an Overloaded set. A new
// alternative therefore needs a case in every one of them, or std::visit does not compile.
template <class S>
using Member = std::variant<Point S::*, double S::*, std::string S::*, std::vector<Point> S::*,
                            TextSize S::*, IntField<S>>;

// name is both the JSON key and the part that error and bounds messages append to the entity's
// path, such as "entities[2].radius".
template <class S>
struct Field {
  const char* name;
  Member<S> member;
  // When true, reading fails with "missing" if the key is absent. When false, the member keeps the
  // value it held before reading.
  bool required;
};

constexpr bool kRequired = true;
constexpr bool kOptional = false;

// Only declared, so a shape kind without a specialization fails to compile wherever its table is
// used.
template <class S>
struct Table;

template <>
struct Table<Line> {
  // The order of each table is the order fields are written, read and checked. It therefore
  // decides which bad field is reported first.
  static inline const Field<Line> fields[] = {{"p1", &Line::p1, kRequired},
                                              {"p2", &Line::p2, kRequired}};
};
template <>
struct Table<Circle> {
  static inline const Field<Circle> fields[] = {{"centre", &Circle::centre, kRequired},
                                                {"radius", &Circle::radius, kRequired}};
};
template <>
struct Table<Arc> {
  static inline const Field<Arc> fields[] = {{"centre", &Arc::centre, kRequired},
                                             {"radius", &Arc::radius, kRequired},
                                             {"startAngle", &Arc::startAngle, kRequired},
                                             {"endAngle", &Arc::endAngle, kRequired}};
};
template <>
struct Table<Polyline> {
  static inline const Field<Polyline> fields[] = {
      {"points", &Polyline::points, kRequired},
      {"polylineKind", IntField<Polyline>{&Polyline::kind, kInt16Min, kInt16Max}, kOptional}};
};
template <>
struct Table<FixedText> {
  static inline const Field<FixedText> fields[] = {
      {"text", &FixedText::text, kRequired},
      {"at", &FixedText::at, kRequired},
      {"angle", &FixedText::angle, kOptional},
      {"origin", IntField<FixedText>{&FixedText::origin, 0, 8}, kOptional},
      {"size", &FixedText::size, kOptional}};
};
template <>
struct Table<ScalableText> {
  static inline const Field<ScalableText> fields[] = {
      {"text", &ScalableText::text, kRequired},
      {"at", &ScalableText::at, kRequired},
      {"angle", &ScalableText::angle, kOptional},
      {"origin", IntField<ScalableText>{&ScalableText::origin, 0, 8}, kOptional},
      {"size", &ScalableText::size, kOptional}};
};
template <>
struct Table<LinearDimension> {
  static inline const Field<LinearDimension> fields[] = {
      {"p1", &LinearDimension::p1, kRequired},
      {"p2", &LinearDimension::p2, kRequired},
      {"through", &LinearDimension::through, kRequired},
      {"angle", &LinearDimension::angle, kOptional},
      {"text", &LinearDimension::text, kOptional}};
};
template <>
struct Table<ArcDimension> {
  static inline const Field<ArcDimension> fields[] = {{"centre", &ArcDimension::centre, kRequired},
                                                      {"a", &ArcDimension::a, kRequired},
                                                      {"b", &ArcDimension::b, kRequired},
                                                      {"radius", &ArcDimension::radius, kRequired},
                                                      {"text", &ArcDimension::text, kOptional}};
};
template <>
struct Table<Arrow> {
  static inline const Field<Arrow> fields[] = {
      {"from", &Arrow::from, kRequired},
      {"to", &Arrow::to, kRequired},
      {"arrowKind", IntField<Arrow>{&Arrow::kind, kInt16Min, kInt16Max}, kOptional}};
};
template <>
struct Table<MarkSymbol> {
  static inline const Field<MarkSymbol> fields[] = {
      {"at", &MarkSymbol::at, kRequired},
      {"code", IntField<MarkSymbol>{&MarkSymbol::code, kInt16Min, kInt16Max}, kOptional}};
};
// A group's members and attributes are not plain fields; they are handled on their own.
template <>
struct Table<Group> {
  // An empty span, so every loop over a group's fields runs zero times. readGroup reads the
  // members and attributes, and entityJson writes them.
  static inline const std::span<const Field<Group>> fields{};
};

}  // namespace cad::shape_fields
