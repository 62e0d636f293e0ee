#include "bar_bending/element_length.h"

#include <cmath>

#include "common/geometry/angles.h"

namespace pellick {

double LineLength(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double CircleLength(double r) { return r * 2 * cad::kPi; }

double ArcLength(double r, double start, double end) {
  const double circumference = 2 * r * cad::kPi;
  const double part = std::abs(end - start) * circumference / 360;
  return start < end ? part : circumference - part;
}

double ElementLength(cad::Document& doc, std::int16_t kind, cad::Position position) {
  switch (kind) {
    case cad::kKindLine: {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      doc.getline(position, x1, y1, x2, y2);
      return LineLength(x1, y1, x2, y2);
    }
    case cad::kKindCircle: {
      double cx = 0, cy = 0, r = 0;
      doc.getcircle(position, cx, cy, r);
      return CircleLength(r);
    }
    case cad::kKindArc: {
      double cx = 0, cy = 0, r = 0, start = 0, end = 0;
      doc.getarc(position, cx, cy, r, start, end);
      return ArcLength(r, start, end);
    }
    // Arrows, dimensions, texts, polylines, marks, groups and the further kinds
    // that no bar shape is drawn with (kind 32768 reads as -32768 in 16 bits).
    case 8: case 16: case 32: case 64: case 128: case 256: case 512: case 1024:
    case 2048: case 8192: case -32768:
      doc.selectat(position, false);
      return 0;
    default:
      return 0;
  }
}

std::int64_t RoundUpToTen(std::int64_t total) {
  // The whole tens below the total (floored, also for a negative total).
  std::int64_t rounded = (total / 10 - (total % 10 < 0 ? 1 : 0)) * 10;
  if (total - rounded != 0) rounded += 10;
  return rounded;
}

}  // namespace pellick
