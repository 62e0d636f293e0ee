/*
 * Refuses a curve any of whose points would fall outside the drawing's number bounds.
 */
#include "curve_setting/drawing_bounds.h"

#include "common/drawing/number_bounds.h"
#include "curve_setting/messages.h"

namespace torvane {

std::optional<std::string> BeyondDrawing(std::initializer_list<cad::Point> points,
                                         const std::string& whatToChange) {
  for (const cad::Point& p : points) {
    if (!cad::withinDrawingBounds(p)) {
      // The first point outside stops the search; the message joins the fixed text, what to change
      // and the advice.
      return kBeyondDrawing + whatToChange + kBeyondDrawingAdvice;
    }
  }
  return std::nullopt;
}

}  // namespace torvane
