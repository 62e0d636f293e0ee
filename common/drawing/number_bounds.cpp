/*
 * Checks a shape's or the modal state's numbers against withinDrawingBounds and returns the first
 * one out of bounds, named as the drawing file spells it. For a shape, the kind's table in
 * shape_fields.h drives the walk. Points, doubles, text sizes and point lists are checked in table
 * order, and text and integer fields are passed over. A group's table is empty, so a group is
 * never reported. The modal state is walked by hand in a fixed order.
 */
#include "common/drawing/number_bounds.h"

#include <charconv>
#include <cmath>

#include "common/drawing/shape_fields.h"

namespace cad {

namespace {

using Found = std::optional<BadNumber>;

// A field's name is spelt out only for a number out of bounds: the checks run for every
// entity a program draws.
Found check(double v, const char* name, const char* part = "") {
  // NaN fails both comparisons in withinDrawingBounds, so it is reported here along with
  // infinities and values beyond the bound.
  if (withinDrawingBounds(v)) return {};
  return BadNumber{std::string(name) + part, v};
}

// x is checked before y, so a point with both out of bounds is reported as "p1.x".
Found check(Point p, const char* name) {
  if (Found f = check(p.x, name, ".x")) return f;
  return check(p.y, name, ".y");
}

Found check(const TextSize& size, const char* name) {
  // The order width, height, extra1, extra2 decides which part is named when several are out of
  // bounds.
  const double values[] = {size.width, size.height, size.extra1, size.extra2};
  const char* const parts[] = {".width", ".height", ".extra1", ".extra2"};
  for (int i = 0; i < 4; ++i) {
    if (Found f = check(values[i], name, parts[i])) return f;
  }
  return {};
}

template <class S>
Found checkFields(const S& shape) {
  using namespace shape_fields;
  // Table order decides which bad field is returned first.
  for (const Field<S>& field : Table<S>::fields) {
    const char* name = field.name;
    const Found found =
        std::visit(Overloaded{
                       [&](Point S::*m) { return check(shape.*m, name); },
                       [&](double S::*m) { return check(shape.*m, name); },
                       [&](TextSize S::*m) { return check(shape.*m, name); },
                       [&](std::vector<Point> S::*m) {
                         const std::vector<Point>& points = shape.*m;
                         for (std::size_t i = 0; i < points.size(); ++i) {
                           // Most points pass, so the indexed name is built only for the first
                           // failing point. For example, index 3 gives "points[3]", which check
                           // extends to "points[3].y". check copies the name into its own string,
                           // so the c_str of the local does not outlive it.
                           if (withinDrawingBounds(points[i])) continue;
                           const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
                           return check(points[i], at.c_str());
                         }
                         return Found();
                       },
                       [](std::string S::*) { return Found(); },
                       [](IntField<S>) { return Found(); },
                   },
                   field.member);
    if (found) return found;
  }
  return {};
}

}  // namespace

std::optional<BadNumber> numberOutOfBounds(const Shape& shape) {
  return std::visit([](const auto& s) { return checkFields(s); }, shape);
}

// The order is fixed text size, scalable text size, each dimension parameter by index, then the
// dimension text height; the first bad one is returned.
std::optional<BadNumber> numberOutOfBounds(const ModalState& modal) {
  if (Found f = check(modal.fixedText, "fixedTextSize")) return f;
  if (Found f = check(modal.scalableText, "scalableTextSize")) return f;
  for (std::size_t i = 0; i < modal.dimensionParameters.size(); ++i) {
    const double v = modal.dimensionParameters[i];
    if (!withinDrawingBounds(v)) return BadNumber{"dimensionParameters[" + std::to_string(i) + "]", v};
  }
  return check(modal.dimensionText.height, "dimensionText.height");
}

std::string BadNumber::text() const {
  char buffer[32];
  // With no format given, to_chars writes the shortest text that reads back to the same double,
  // such as "1e+300" or "nan". 32 bytes hold any double written this way.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string shown(buffer, end);
  if (!std::isfinite(value)) return field + " is not a finite number (" + shown + ")";
  // The "±1e12" in this message is written out and does not follow kLargestCoordinate.
  return field + " is " + shown + ", beyond ±1e12";
}

}  // namespace cad
