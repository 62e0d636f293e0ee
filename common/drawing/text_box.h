// Where a text lies: its box estimated from its characters, placed by its origin code.
#pragma once

#include <array>
#include <string>

#include "common/drawing/entity.h"

namespace cad {

// Width in character cells: full-width characters count 2, half-width 1.
double textCells(const std::string& utf8);

// The drawn height and the width of one half-width cell, in drawing units. Fixed
// texts are paper sizes times the drawing scale s; scalable texts are as given.
struct TextMetrics {
  double height = 0;
  double cellWidth = 0;
};
TextMetrics fixedTextMetrics(const FixedText& text, double scale);
TextMetrics scalableTextMetrics(const ScalableText& text);

// The four corners of the text's box, counterclockwise from its bottom-left,
// after placing the origin point (code 0..8) on the text's point and rotating.
std::array<Point, 4> textBox(const std::string& text, Point at, double angle, int origin,
                             TextMetrics metrics);

}  // namespace cad
