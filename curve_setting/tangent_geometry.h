// The two tangents of a curve and what follows from them: the shared end point (the
// IP), the directions, the turn, the intersection angle IA and the half interior angle.
#pragma once

#include <cstdint>
#include <optional>

#include "common/geometry/figures.h"
#include "common/host/document.h"

namespace torvane {

enum class Turn : int {
  Left = -1,  // counterclockwise
  Right = 0,  // clockwise
};

// One record for the run: filled by the tangent selection, read by both curves.
struct TangentGeometry {
  cad::Position line1Id = 0;
  cad::Position line2Id = 0;
  cad::Point line1Start, line1End;  // line 1 ends at the IP
  cad::Point line2Start, line2End;  // line 2 starts at the IP
  double dir1 = 0;                  // line 1, start toward the IP, degrees in [0, 360)
  double dir2 = 0;                  // line 2, IP toward its end
  double ia = 0;                    // intersection (deflection) angle, degrees, positive
  Turn turn = Turn::Left;
  double halfInteriorAngle = 0;  // (180 - IA) / 2
  std::int32_t ipNumber = 0;

  cad::Point ip() const { return line1End; }
};

// How the two picked lines are turned so that line 1 ends and line 2 starts at the IP.
enum class Orientation {
  AsDrawn,       // line 1 end meets line 2 start
  SwapLine2,     // line 1 end meets line 2 end
  SwapLine1,     // line 1 start meets line 2 start
  SwapBoth,      // line 1 start meets line 2 end
};

// Which ends of the lines meet, tried in the order of `Orientation`. Two ends meet when
// both their coordinates agree once rounded to 4 decimals; nothing when no pair does.
std::optional<Orientation> FindSharedEnd(cad::Line line1, cad::Line line2);

// The lines turned as `orientation` says.
void Orient(Orientation orientation, cad::Line& line1, cad::Line& line2);

struct TurnAndAngle {
  Turn turn = Turn::Left;
  double ia = 0;
};

// The turn and IA from the direction of line 1 (d1) and of line 2 (d2), both in
// [0, 360). IA lies in [0, 180]; 0 when the directions are equal.
TurnAndAngle TurnAndIa(double d1, double d2);

// Whether line 2 runs straight back along line 1: its direction is line 1's reversed,
// or the turn is a full 180°. Such tangents make no curve.
bool DoublesBack(const cad::Line& line1, double dir2, double ia);

// Direction from the IP to the curve centre, on the bisector of the interior angle:
// dir1 + IA + h for a left turn, dir1 - IA - h for a right turn.
double CentreDirection(const TangentGeometry& g);

// Fills directions, turn, IA and the half interior angle from the oriented lines.
void ComputeAngles(TangentGeometry& g);

}  // namespace torvane
