/*
 * Decides whether a mark text would read upside down and, only when upright labels are asked for,
 * half-turns it before the host draws it.
 */
#include "stations/mark_text.h"

#include "common/geometry/rotation.h"

namespace sokuten {

bool ReadsUpsideDown(double angle) {
  const double direction = cad::wrapDegrees(angle);
  return direction > 90 && direction <= 270;
}

TextPlacement HalfTurned(TextPlacement placement) {
  // Example: origin 3 at angle 100 becomes origin 5 at angle 280.
  return {placement.angle + 180, static_cast<std::int16_t>(8 - placement.origin)};
}

void AddMarkText(cad::Document& doc, bool upright, const std::string& text, double x, double y,
                 TextPlacement placement) {
  if (upright && ReadsUpsideDown(placement.angle)) placement = HalfTurned(placement);
  doc.addscalabletext(text, x, y, placement.angle, placement.origin);
}

}  // namespace sokuten
