// What each entity looks like in a picture or on screen: strokes, circles, arcs, filled
// shapes and labels in drawing coordinates, with the fixed looks of arrows, marks,
// dimensions and pens. The SVG picture and the window both draw from these.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "common/drawing/drawing.h"

namespace cad::picture {

// Straight segments through the points (one segment for two points).
struct Stroke {
  std::vector<Point> points;
};

struct Ring {
  Point centre;
  double radius = 0;
  bool filled = false;
};

// Counterclockwise from `start` through `sweep` degrees (0 < sweep <= 360).
struct ArcStroke {
  Point centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;
};

struct FilledPolygon {
  std::vector<Point> points;
};

// A text placed by its box (corners counterclockwise from the bottom-left, as
// textBox gives them); `column` 0..2 is the origin code's column.
struct Label {
  std::string text;
  std::array<Point, 4> box;
  double angle = 0;
  int column = 0;
  double height = 0;
};

using Piece = std::variant<Stroke, Ring, ArcStroke, FilledPolygon, Label>;

// Paper millimetres of the fixed looks; pictures multiply them by the drawing scale.
struct Looks {
  static constexpr double kArrowHeadLength = 3.0;
  static constexpr double kArrowHeadHalfWidth = 1.0;
  static constexpr double kMarkRadius = 1.0;
  static constexpr double kTickHalfLength = 1.0;
  static constexpr double kDimensionTextGap = 1.0;
};

// How a pen draws, in stroke units (a unit is the thinnest line of the picture or view).
struct PenLook {
  double width = 1;
  std::vector<double> dashes;  // dash and gap lengths; empty for a solid line
};

// Width codes 1, 2, 3, 4 and up are 1, 2, 3, 4 units, codes below 1 are 1; style 0 is
// solid, every other style dashed 8 units on, 4 off.
PenLook penLook(const Pen& pen);

// Line widths on paper, in millimetres, after the usual drawing practice: thin lines
// for dimensions, leaders and tables, thick ones for what a drawing shows (bars).
struct PaperPens {
  static constexpr double kThin = 0.18;   // width code 1 and below; dimensions and arrows
  static constexpr double kThick = 0.5;   // code 2
  static constexpr double kHeavier = 0.7; // code 3
  static constexpr double kHeaviest = 1.0;  // code 4 and up
  // Dashes of a dashed pen: 3 mm on, 1.5 mm off.
  static constexpr double kDash = 3.0;
  static constexpr double kGap = 1.5;
};

// The paper width of an entity's lines: dimensions and arrows are thin whatever their
// pen, like the fixed looks they carry; other entities after their pen's width code.
double paperPenWidth(const Entity& entity);

// The pieces of one entity that is not a group, in drawing coordinates. `scale` is
// the drawing's s = a / b, which sizes fixed texts and the fixed looks.
std::vector<Piece> piecesOf(const Shape& shape, const Drawing& drawing, double scale);

// Points that bound a piece (an arc's ends and the quarter points it passes, a text's box).
std::vector<Point> boundsOf(const Piece& piece);

// Whether every coordinate of the piece is a number: pieces that are not are left out
// of pictures and views.
bool drawable(const Piece& piece);

// The drawing's scale factor s = a / b (drawingScale), or 1 where it is not positive,
// so that a picture always has a size to draw the fixed looks at.
double scaleFactor(const Drawing& drawing);

}  // namespace cad::picture
