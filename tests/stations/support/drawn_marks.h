// What a pass drew, read back from the drawing: circles, texts and lines in drawing
// order, with their pens.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/drawing.h"

namespace sokuten::testing {

struct DrawnMarks {
  std::vector<cad::Circle> circles;
  std::vector<cad::ScalableText> texts;
  std::vector<cad::Line> lines;
  std::vector<cad::Pen> circlePens, textPens, linePens;

  std::vector<std::string> textStrings() const {
    std::vector<std::string> out;
    for (const cad::ScalableText& t : texts) out.push_back(t.text);
    return out;
  }
};

// The entities after the first `before` top-level ones.
inline DrawnMarks MarksAfter(const cad::Drawing& d, std::size_t before) {
  DrawnMarks marks;
  for (std::size_t i = before; i < d.topLevel().size(); ++i) {
    const cad::Entity& e = d.at(d.topLevel()[i]);
    if (const auto* c = std::get_if<cad::Circle>(&e.shape)) {
      marks.circles.push_back(*c);
      marks.circlePens.push_back(e.pen);
    } else if (const auto* t = std::get_if<cad::ScalableText>(&e.shape)) {
      marks.texts.push_back(*t);
      marks.textPens.push_back(e.pen);
    } else if (const auto* l = std::get_if<cad::Line>(&e.shape)) {
      marks.lines.push_back(*l);
      marks.linePens.push_back(e.pen);
    }
  }
  return marks;
}

// The middle of a line (a tick bar's point on the alignment).
inline cad::Point Middle(const cad::Line& l) {
  return {(l.p1.x + l.p2.x) / 2, (l.p1.y + l.p2.y) / 2};
}

}  // namespace sokuten::testing
