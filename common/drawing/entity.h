// Typed entities of a drawing: one struct per kind, held in a variant.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/drawing/attribute_name.h"
#include "common/geometry/figures.h"

namespace cad {

// Stable identity of an entity; survives saving and loading. 0 is none; handles run
// from 1 to kLargestHandle.
using Handle = std::int32_t;
constexpr Handle kLargestHandle = std::numeric_limits<Handle>::max();

// Components 0 to 255. A pen is eight bytes: every entity carries one.
struct Color {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;
  friend bool operator==(const Color&, const Color&) = default;
};
// A colour from components known to lie in 0..255 (or masked to them).
constexpr Color colorOf(int red, int green, int blue) {
  return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

struct Pen {
  Color color;
  std::int16_t width = 1;  // pen width code
  std::int16_t style = 0;  // line style code
  friend bool operator==(const Pen&, const Pen&) = default;
};
static_assert(sizeof(Pen) == 8);

// Kind codes as getkind reports them.
enum KindCode : std::int16_t {
  kKindLine = 1,
  kKindCircle = 2,
  kKindArc = 4,
  kKindArrow = 8,
  kKindLinearDimension = 16,
  kKindFixedText = 32,
  kKindPolyline = 64,
  kKindScalableText = 128,
  kKindArcDimension = 256,
  kKindMark = 512,
  kKindGroup = 1024,
};

// kind 2 is a smooth curve through the points, any other kind straight segments.
struct Polyline {
  std::vector<Point> points;
  int kind = 0;
  friend bool operator==(const Polyline&, const Polyline&) = default;
};

// The straight segments a polyline stands for: its points for a plain polyline, the
// spline's points for kind 2. Pictures, intersections, hit tests and lengths all
// take a polyline by this path.
std::vector<Point> polylinePath(const Polyline& polyline);
// The same without copying a plain polyline's points: a view of them, or of the
// spline's points computed into `spline`.
std::span<const Point> polylinePathView(const Polyline& polyline, std::vector<Point>& spline);

// Size of a text: width and height and the two further values the host keeps.
struct TextSize {
  double width = 2.5;
  double height = 2.5;
  double extra1 = 0;
  double extra2 = 0;
  friend bool operator==(const TextSize&, const TextSize&) = default;
};

// Fixed texts are sized in paper millimetres, drawn at size × drawing scale.
struct FixedText {
  std::string text;
  Point at;
  double angle = 0;
  int origin = 0;  // 0..8: columns left..right, rows bottom..top
  TextSize size;
  friend bool operator==(const FixedText&, const FixedText&) = default;
};

// Scalable texts are sized in drawing units.
struct ScalableText {
  std::string text;
  Point at;
  double angle = 0;
  int origin = 0;
  TextSize size;
  friend bool operator==(const ScalableText&, const ScalableText&) = default;
};

// Linear dimension between p1 and p2, its dimension line through `through`
// along `angle`; `text` is the measured value.
struct LinearDimension {
  Point p1, p2, through;
  double angle = 0;
  std::string text;
  friend bool operator==(const LinearDimension&, const LinearDimension&) = default;
};

// Dimension of the arc of a circle between points a and b (counterclockwise),
// drawn at `radius` from the centre (the circle's radius, or larger to stand off).
struct ArcDimension {
  Point centre, a, b;
  double radius = 0;
  std::string text;
  friend bool operator==(const ArcDimension&, const ArcDimension&) = default;
};

struct Arrow {
  Point from, to;  // head at `from`
  int kind = 0;
  friend bool operator==(const Arrow&, const Arrow&) = default;
};

struct MarkSymbol {
  Point at;
  int code = 0;
  friend bool operator==(const MarkSymbol&, const MarkSymbol&) = default;
};

using AttributeValue = std::variant<std::string, std::int16_t, std::int32_t, double, bool>;

struct Attribute {
  AttributeName name;
  AttributeValue value;
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Group {
  std::vector<Handle> members;  // in order; members may be groups
  std::vector<Attribute> attributes;
  friend bool operator==(const Group&, const Group&) = default;
};

using Shape = std::variant<Line, Circle, Arc, Polyline, FixedText, ScalableText, LinearDimension,
                           ArcDimension, Arrow, MarkSymbol, Group>;

struct Entity {
  Handle handle = 0;
  int layer = 0;
  Pen pen;
  Shape shape;
  friend bool operator==(const Entity&, const Entity&) = default;
};

// Lambdas joined into one visitor, for std::visit over a Shape or an AttributeValue.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelt out for compilers without class template argument deduction for aggregates
// (clang 14, which builds the fuzz targets).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The getkind code of a shape.
std::int16_t kindCode(const Shape& shape);

// The name of a shape's kind as files and transcripts spell it ("line", "group", ...).
const char* kindName(const Shape& shape);

}  // namespace cad
