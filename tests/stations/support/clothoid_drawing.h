// Drawing alignment elements into a test drawing: lines, arcs, and clothoid groups in
// the stored format (a polyline from the clothoid's origin, packed into a group with
// "A", "R" and "L" in metres), with the points placed as the curve setting-out tool
// places them (from a start point along a start direction) or as the clothoid drawing
// tool does (from an origin, in the drawing's own axes).
#pragma once

#include <string>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"

namespace sokuten::testing {

// Sample lengths in metres as the curve setting-out tool takes them: 0, 1, 2, ...
// below the length, then the length itself.
inline std::vector<double> MetreSamples(double length) {
  std::vector<double> lengths;
  for (double s = 0; s < length; s += 1) lengths.push_back(s);
  lengths.push_back(length);
  return lengths;
}

// The points of a clothoid of signed parameter a (metres; negative bends right) from
// `origin` along `direction` (degrees), at the sample lengths (metres); drawing units
// are millimetres. The curve setting-out tool's way: chord length and chord angle.
inline std::vector<cad::Point> ClothoidRunPoints(cad::Point origin, double direction, double a,
                                                 const std::vector<double>& lengths) {
  return cad::clothoidPoints(a, lengths, origin, direction, 1000);
}

// The clothoid drawing tool's way: the clothoid's own axes are the drawing's.
inline std::vector<cad::Point> ClothoidAxesPoints(cad::Point origin, double a,
                                                  const std::vector<double>& lengths) {
  std::vector<cad::Point> points;
  for (double s : lengths) {
    points.push_back(
        {origin.x + 1000 * cad::ClothoidX(a, s), origin.y + 1000 * cad::ClothoidY(a, s)});
  }
  return points;
}

// A group holding the spline polyline through `points`, with the attributes given.
inline cad::Handle AddGroupedPolyline(cad::Drawing& d, const std::vector<cad::Point>& points,
                                      std::vector<cad::Attribute> attributes) {
  const cad::Handle group = d.add({0, 0, {}, cad::Group{{}, std::move(attributes)}});
  d.addToGroup(group, {0, 0, {}, cad::Polyline{points, 2}});
  return group;
}

// A clothoid group in the stored format: "A" (signed), "R" and "L", metres.
inline cad::Handle AddClothoidGroup(cad::Drawing& d, const std::vector<cad::Point>& points,
                                    double a, double r, double length) {
  return AddGroupedPolyline(d, points, {{"A", a}, {"R", r}, {"L", length}});
}

inline cad::Handle AddLine(cad::Drawing& d, cad::Point p1, cad::Point p2) {
  return d.add({0, 0, {}, cad::Line{p1, p2}});
}

inline cad::Handle AddArc(cad::Drawing& d, cad::Point centre, double radius, double startAngle,
                          double endAngle) {
  return d.add({0, 0, {}, cad::Arc{centre, radius, startAngle, endAngle}});
}

}  // namespace sokuten::testing
