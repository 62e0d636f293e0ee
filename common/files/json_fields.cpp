/*
 * Reads and writes the small JSON values of a drawing file. When reading, FieldReader checks each
 * value's JSON type and range, and on any mismatch fail throws DrawingFileError. The message joins
 * the reader's source, the field path built with member and item, and a description of what was
 * found. The composite readers (point, points, textSize, pen) call the scalar ones with extended
 * paths, so a bad y under "start" is reported at "start[1]". The free writing functions check
 * numbers against the same bounds before turning them into Json, so a file they produce passes the
 * reader's number checks.
 */
#include "common/files/json_fields.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/number_bounds.h"
#include "common/files/drawing_file_error.h"

namespace cad::json_fields {

namespace {

// How a found value is named in "expected ..., found ..." messages.
std::string describe(const Json& value) {
  // Strings are quoted in full and numbers are shown as dump() prints them; any value_t kind not
  // listed here, such as binary, falls to the default text.
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string:
      return "the text \"" + value.get<std::string>() + "\"";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "the number " + value.dump();
    default:
      return "an unreadable value";
  }
}

}  // namespace

// An empty path stands for the top level, so member("", "pen") is "pen" and member("pen", "color")
// is "pen.color".
std::string member(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// Unlike member, an empty path is kept as it is, giving "[3]" for index 3.
std::string item(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

void FieldReader::fail(const std::string& path, const std::string& message) const {
  // The path and its separator are dropped when path is empty, so a top-level failure reads
  // "<source>: <message>".
  throw DrawingFileError(source_ + ": " + (path.empty() ? "" : path + ": ") + message);
}

void FieldReader::requireObject(const Json& value, const std::string& path) const {
  if (!value.is_object()) fail(path, "expected an object, found " + describe(value));
}

void FieldReader::expectObject(const Json& value, const std::string& path,
                               std::initializer_list<const char*> known) const {
  // Copies the literal names into strings so that both overloads share one check.
  expectObject(value, path, std::vector<std::string>(known.begin(), known.end()));
}

// Unknown fields are refused: a misspelt optional field would otherwise pass silently.
void FieldReader::expectObject(const Json& value, const std::string& path,
                               const std::vector<std::string>& known) const {
  requireObject(value, path);
  // Only the keys are checked here; required fields and value types are left to the caller. The
  // first unknown key in the object's order is reported under its own path.
  for (const auto& [key, unused] : value.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      fail(member(path, key), "unknown field");
    }
  }
}

const Json& FieldReader::expectList(const Json& value, const std::string& path) const {
  if (!value.is_array()) fail(path, "expected a list, found " + describe(value));
  return value;
}

double FieldReader::finiteNumber(const Json& value, const std::string& path) const {
  if (!value.is_number()) fail(path, "expected a number, found " + describe(value));
  // Integers and floats are both accepted and returned as a double.
  return value.get<double>();
}

double FieldReader::number(const Json& value, const std::string& path) const {
  const double v = finiteNumber(value, path);
  // On failure the raw value is shown with dump() rather than describe, because it is already
  // known to be a number.
  if (!withinDrawingBounds(v)) {
    fail(path, "expected a number from -1e12 to 1e12, found " + value.dump());
  }
  return v;
}

std::int64_t FieldReader::integer(const Json& value, const std::string& path, std::int64_t min,
                                  std::int64_t max) const {
  // This is true for both signed and unsigned JSON integers, so 3 passes while 3.0, a float, is
  // refused.
  if (!value.is_number_integer()) fail(path, "expected an integer, found " + describe(value));
  // An unsigned value above the int64_t maximum cannot be converted. It is flagged and fails
  // below, and n takes max only so that the conversion is never attempted; 18446744073709551615
  // fails instead of wrapping to -1.
  const bool tooLarge = value.is_number_unsigned() &&
                        value.get<std::uint64_t>() >
                            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t n = tooLarge ? max : value.get<std::int64_t>();
  if (tooLarge || n < min || n > max) {
    fail(path, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", found " + value.dump());
  }
  return n;
}

std::string FieldReader::text(const Json& value, const std::string& path) const {
  if (!value.is_string()) fail(path, "expected a text, found " + describe(value));
  return value.get<std::string>();
}

bool FieldReader::boolean(const Json& value, const std::string& path) const {
  if (!value.is_boolean()) fail(path, "expected true or false, found " + describe(value));
  return value.get<bool>();
}

Point FieldReader::point(const Json& value, const std::string& path) const {
  if (!value.is_array() || value.size() != 2) {
    fail(path, "expected a point [x, y], found " + describe(value));
  }
  // Each coordinate gets its own path: x is element 0 and y is element 1, so a bad y under path
  // "p" is reported at "p[1]".
  return {number(value[0], item(path, 0)), number(value[1], item(path, 1))};
}

std::vector<Point> FieldReader::points(const Json& value, const std::string& path) const {
  std::vector<Point> out;
  // A non-list fails on the first test, before value[i] is touched; an empty list yields an empty
  // vector.
  for (std::size_t i = 0; i < expectList(value, path).size(); ++i) {
    out.push_back(point(value[i], item(path, i)));
  }
  return out;
}

TextSize FieldReader::textSize(const Json& value, const std::string& path,
                               const TextSize& base) const {
  if (!value.is_array() || (value.size() != 2 && value.size() != 4)) {
    fail(path, "expected a text size [width, height] or [width, height, extra1, extra2], found " +
                   describe(value));
  }
  TextSize size = base;
  size.width = number(value[0], item(path, 0));
  size.height = number(value[1], item(path, 1));
  if (value.size() == 4) {
    size.extra1 = number(value[2], item(path, 2));
    size.extra2 = number(value[3], item(path, 3));
  }
  return size;
}

Pen FieldReader::pen(const Json& value, const std::string& path, const Pen& base) const {
  // Refuses any key other than these three, so a misspelt field fails instead of being ignored.
  expectObject(value, path, {"color", "width", "style"});
  Pen out = base;
  if (value.contains("color")) {
    const Json& color = value["color"];
    const std::string at = member(path, "color");
    if (!color.is_array() || color.size() != 3) {
      fail(at, "expected a colour [red, green, blue], found " + describe(color));
    }
    // Each channel must be an integer from 0 to 255; both 256 and 255.0 fail, reported at a path
    // such as "pen.color[2]".
    out.color.red = static_cast<int>(integer(color[0], item(at, 0), 0, 255));
    out.color.green = static_cast<int>(integer(color[1], item(at, 1), 0, 255));
    out.color.blue = static_cast<int>(integer(color[2], item(at, 2), 0, 255));
  }
  if (value.contains("width")) {
    // Width and style are limited to the int16 range, -32768 to 32767, before being narrowed to
    // int.
    out.width =
        static_cast<int>(integer(value["width"], member(path, "width"), kInt16Min, kInt16Max));
  }
  if (value.contains("style")) {
    out.style =
        static_cast<int>(integer(value["style"], member(path, "style"), kInt16Min, kInt16Max));
  }
  return out;
}

Json finiteNumber(double value) {
  // Only NaN and the infinities are refused here; any finite double passes, unlike number below.
  if (!std::isfinite(value)) {
    throw DrawingFileError("the drawing cannot be written: " + BadNumber{"a value", value}.text());
  }
  return value;
}

Json number(double value) {
  if (!withinDrawingBounds(value)) {
    throw DrawingFileError("the drawing cannot be written: " + BadNumber{"a number", value}.text());
  }
  return value;
}

// Written as [x, y], the order in which FieldReader::point reads it.
Json point(Point value) { return Json::array({number(value.x), number(value.y)}); }

Json points(const std::vector<Point>& value) {
  Json out = Json::array();
  for (const Point& p : value) out.push_back(point(p));
  return out;
}

Json textSize(const TextSize& value) {
  // All four members are always written, so reading the value back uses the four-element form and
  // restores the extras too.
  return Json::array(
      {number(value.width), number(value.height), number(value.extra1), number(value.extra2)});
}

Json pen(const Pen& value) {
  Json out = Json::object();
  // All three keys are always written, so reading the value back gives the same pen whatever base
  // the reader passes.
  out["color"] = Json::array({value.color.red, value.color.green, value.color.blue});
  out["width"] = value.width;
  out["style"] = value.style;
  return out;
}

}  // namespace cad::json_fields
