// The small values of a drawing file (numbers, points, pens, sizes) read with the
// path of each field, so that every error names the field it is about.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/drawing/entity.h"

namespace cad::json_fields {

// Ordered, so that files keep the field order the writer chose.
using Json = nlohmann::ordered_json;

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// "a.b" and "a[3]": the path of a field as error messages spell it.
std::string member(const std::string& path, const std::string& key);
std::string item(const std::string& path, std::size_t index);

// Reads fields of one source; every failure throws DrawingFileError
// "<source>: <path>: <message>".
class FieldReader {
 public:
  explicit FieldReader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void fail(const std::string& path, const std::string& message) const;

  void requireObject(const Json& value, const std::string& path) const;
  // Fails unless `value` is an object whose keys are all among `known`.
  void expectObject(const Json& value, const std::string& path,
                    std::initializer_list<const char*> known) const;
  void expectObject(const Json& value, const std::string& path,
                    const std::vector<std::string>& known) const;
  const Json& expectList(const Json& value, const std::string& path) const;

  // A coordinate, size or angle: a number within the drawing's bounds.
  double number(const Json& value, const std::string& path) const;
  // Any finite number (the value of a double attribute).
  double finiteNumber(const Json& value, const std::string& path) const;
  std::int64_t integer(const Json& value, const std::string& path, std::int64_t min,
                       std::int64_t max) const;
  std::string text(const Json& value, const std::string& path) const;
  bool boolean(const Json& value, const std::string& path) const;
  Point point(const Json& value, const std::string& path) const;
  std::vector<Point> points(const Json& value, const std::string& path) const;
  // [width, height] or [width, height, extra1, extra2]; a short form keeps base's extras.
  TextSize textSize(const Json& value, const std::string& path, const TextSize& base) const;
  // Fields left out keep the value of `base`.
  Pen pen(const Json& value, const std::string& path, const Pen& base) const;

 private:
  std::string source_;
};

// Writing: doubles keep full precision. A number out of the drawing's bounds (a
// double attribute: one that is not finite) throws DrawingFileError, so that no file
// is written that could not be read back.
Json number(double value);
Json finiteNumber(double value);
Json point(Point value);
Json points(const std::vector<Point>& value);
Json textSize(const TextSize& value);
Json pen(const Pen& value);

}  // namespace cad::json_fields
