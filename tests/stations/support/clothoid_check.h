// How far station points on a clothoid group fall from the curve its polyline stands
// for, and its vertices from the clothoid walked: the checks that the tool reads a
// stored clothoid the way it was drawn.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/drawing/entity.h"
#include "common/geometry/spline.h"
#include "stations/station_point.h"

namespace sokuten::testing {

// Distance from p to the nearest of the segments through `path`.
inline double DistanceToPath(cad::Point p, const std::vector<cad::Point>& path) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const cad::Point a = path[i], b = path[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
  }
  return best;
}

// The largest distance, walked either way, of the points every `step` drawing units
// along the clothoid record (and its two ends) from the curve through `vertices`
// (the polyline of kind 2 it was read from).
inline double WorstOffsetFromPolyline(AlignmentElement clothoid,
                                      const std::vector<cad::Point>& vertices, double step = 250) {
  const std::vector<cad::Point> path = cad::splineThrough(vertices);
  double worst = 0;
  for (bool reversed : {false, true}) {
    clothoid.reversed = reversed;
    std::vector<double> distances;
    for (double s = 0; s < clothoid.length; s += step) distances.push_back(s);
    distances.push_back(clothoid.length);
    for (double s : distances) {
      StationPoint p;
      keisan(clothoid, s, p);
      worst = std::max(worst, DistanceToPath({p.x, p.y}, path));
    }
  }
  return worst;
}

// The largest distance of the polyline's vertices from the clothoid the record walks
// (sampled every 10 drawing units, either way): the vertices are the points the
// drawing tool computed on its clothoid, so a record read as drawn passes through them.
inline double WorstVertexOffset(AlignmentElement clothoid, const std::vector<cad::Point>& vertices) {
  double worst = 0;
  for (bool reversed : {false, true}) {
    clothoid.reversed = reversed;
    std::vector<cad::Point> walked;
    for (double s = 0; s < clothoid.length; s += 10) {
      StationPoint p;
      keisan(clothoid, s, p);
      walked.push_back({p.x, p.y});
    }
    StationPoint end;
    keisan(clothoid, clothoid.length, end);
    walked.push_back({end.x, end.y});
    for (const cad::Point& v : vertices) worst = std::max(worst, DistanceToPath(v, walked));
  }
  return worst;
}

}  // namespace sokuten::testing
