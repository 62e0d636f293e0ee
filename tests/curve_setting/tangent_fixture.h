// Tangent records for the curve tests, made the way the tangent selection makes them.
#pragma once

#include "curve_setting/tangent_geometry.h"

namespace torvane::testing {

// The tangents from `start` to `ip` and from `ip` to `end`, with their angles.
inline TangentGeometry Tangents(cad::Point start, cad::Point ip, cad::Point end) {
  TangentGeometry g;
  g.line1Start = start;
  g.line1End = ip;
  g.line2Start = ip;
  g.line2End = end;
  ComputeAngles(g);
  return g;
}

// A record with the IP at the origin and the given directions (no line end points).
inline TangentGeometry Directions(double dir1, double dir2) {
  TangentGeometry g;
  g.dir1 = dir1;
  g.dir2 = dir2;
  const TurnAndAngle t = TurnAndIa(dir1, dir2);
  g.turn = t.turn;
  g.ia = t.ia;
  g.halfInteriorAngle = (180 - g.ia) / 2;
  return g;
}

}  // namespace torvane::testing
