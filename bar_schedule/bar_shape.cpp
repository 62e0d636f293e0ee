/*
 * Turns a bar group's lines and arcs into straights and bends. BarShapeFromMembers makes each
 * member a Piece with two ends, and Chain pairs the ends that join and walks from a free end. The
 * walk is then read member by member: each arc must sit between two lines and meet them
 * tangentially, while lines at an angle give bends of radius 0. Any problem returns a BarShape
 * holding only a fault text.
 */
#include "bar_schedule/bar_shape.h"

#include <cmath>
#include <optional>

#include "common/geometry/angles.h"
#include "common/geometry/polar.h"
#include "common/geometry/rotation.h"

namespace morvik {

namespace {

// A member with its two ends: `a` the line's p1 or the arc's start point.
struct Piece {
  cad::Point a, b;
  const cad::Arc* arc = nullptr;  // nullptr for a line
};

// A member as the chain walks it.
struct Walked {
  cad::Point from, to;
  const cad::Arc* arc = nullptr;
  bool counterclockwise = true;  // an arc walked from its start angle
};

// An angle brought into (-180, 180].
double Normalized(double degrees) {
  // fmod keeps the sign, so -450 gives -90, and 270 gives -90 after the shift.
  double d = std::fmod(degrees, 360.0);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

double Sweep(const cad::Arc& arc) { return cad::sweepDegrees(arc.startAngle, arc.endAngle); }

cad::Point ArcPoint(const cad::Arc& arc, double angle) {
  return {cad::PolarX(arc.centre.x, angle, arc.radius), cad::PolarY(arc.centre.y, angle, arc.radius)};
}

bool Joins(cad::Point p, cad::Point q) {
  return cad::PointDistance(p.x, p.y, q.x, q.y) <= kBarJoinTolerance;
}

double Direction(const Walked& w) { return cad::DirectionAngle(w.from.x, w.from.y, w.to.x, w.to.y); }

// Tangent directions where the walk enters and leaves an arc.
double EntryTangent(const Walked& w) {
  // Walked counterclockwise, the tangent at the start point is the start angle plus 90; walked
  // back, the arc is entered at its end point, heading along the end angle minus 90.
  return w.counterclockwise ? w.arc->startAngle + 90 : w.arc->endAngle - 90;
}
double ExitTangent(const Walked& w) {
  return EntryTangent(w) + (w.counterclockwise ? Sweep(*w.arc) : -Sweep(*w.arc));
}

BarShape Fault(const char* why) { return {{}, {}, why}; }

// The members in walking order, or the fault that stops the chain.
std::variant<std::vector<Walked>, BarShape> Chain(const std::vector<Piece>& pieces) {
  // End e belongs to piece e / 2, even ends at `a` and odd ends at `b`, so e ^ 1 is the other end
  // of the same piece.
  const std::size_t ends = pieces.size() * 2;
  const auto endPoint = [&](std::size_t e) { return e % 2 == 0 ? pieces[e / 2].a : pieces[e / 2].b; };
  std::vector<std::optional<std::size_t>> partner(ends);
  for (std::size_t e = 0; e < ends; ++e) {
    for (std::size_t f = e + 1; f < ends; ++f) {
      if (e / 2 == f / 2 || !Joins(endPoint(e), endPoint(f))) continue;
      // An end that joins a second end means three members meet there, a branch.
      if (partner[e] || partner[f]) return Fault("部材が枝分かれしています");
      partner[e] = f;
      partner[f] = e;
    }
  }
  std::optional<std::size_t> start;
  std::size_t freeEnds = 0;
  for (std::size_t e = 0; e < ends; ++e) {
    if (partner[e]) continue;
    ++freeEnds;
    if (!start) start = e;
  }
  if (freeEnds == 0) return Fault("閉じた形で、始点と終点がありません");
  // Ends pair off two at a time, so the count of free ends is even, and a single open chain has
  // exactly two.
  if (freeEnds > 2) return Fault("つながっていない部材があります");

  std::vector<Walked> walked;
  std::optional<std::size_t> entry = start;
  // The walk stops at the other free end; stopping before every piece is taken means a separate
  // closed loop, such as a ring beside the bar.
  while (entry && walked.size() < pieces.size()) {
    const Piece& piece = pieces[*entry / 2];
    const bool fromA = *entry % 2 == 0;
    // Entering at `a` walks an arc counterclockwise from its start angle; entering at `b` walks it
    // back, which flips the sign of its bend.
    walked.push_back({fromA ? piece.a : piece.b, fromA ? piece.b : piece.a, piece.arc, fromA});
    entry = partner[*entry ^ 1];
  }
  if (walked.size() < pieces.size()) return Fault("つながっていない部材があります");
  return walked;
}

bool Tangent(double a, double b) { return std::fabs(Normalized(a - b)) <= kBarTangentTolerance; }

}  // namespace

BarShape BarShapeFromMembers(const std::vector<BarShapeMember>& members) {
  if (members.empty()) return Fault("鉄筋の形（直線・円弧）がありません");
  std::vector<Piece> pieces;
  for (const BarShapeMember& member : members) {
    if (const auto* line = std::get_if<cad::Line>(&member)) {
      pieces.push_back({line->p1, line->p2, nullptr});
    } else {
      const auto& arc = std::get<cad::Arc>(member);
      pieces.push_back({ArcPoint(arc, arc.startAngle), ArcPoint(arc, arc.endAngle), &arc});
    }
  }
  auto chained = Chain(pieces);
  if (auto* fault = std::get_if<BarShape>(&chained)) return *fault;
  const auto& walked = std::get<std::vector<Walked>>(chained);

  // With lines required at both ends, walked[i + 1] below always exists when member i is an arc.
  if (walked.front().arc != nullptr || walked.back().arc != nullptr) {
    return Fault("端が曲げ（円弧）になっています");
  }
  BarShape shape;
  shape.straights.push_back(cad::PointDistance(walked[0].from.x, walked[0].from.y, walked[0].to.x,
                                               walked[0].to.y));
  double heading = Direction(walked[0]);
  for (std::size_t i = 1; i < walked.size(); ++i) {
    const Walked& w = walked[i];
    if (w.arc != nullptr) {
      if (walked[i + 1].arc != nullptr) return Fault("曲げ（円弧）が続いていて、間に直線がありません");
      const Walked& next = walked[i + 1];
      if (!Tangent(EntryTangent(w), heading) || !Tangent(ExitTangent(w), Direction(next))) {
        return Fault("曲げ（円弧）が直線に接していません");
      }
      const double sweep = Sweep(*w.arc);
      shape.bends.push_back({w.counterclockwise ? sweep : -sweep, w.arc->radius});
      heading = Direction(next);
      shape.straights.push_back(cad::PointDistance(next.from.x, next.from.y, next.to.x, next.to.y));
      // Skips the line after the arc, since it has already become the new straight.
      ++i;
      continue;
    }
    const double length = cad::PointDistance(w.from.x, w.from.y, w.to.x, w.to.y);
    const double turn = Normalized(Direction(w) - heading);
    // A line within the tolerance of the heading lengthens the current straight; otherwise the
    // turn, such as +90 for a left turn, becomes a corner bend of radius 0.
    if (std::fabs(turn) <= kBarTangentTolerance) {
      shape.straights.back() += length;  // one leg drawn in pieces
    } else {
      shape.bends.push_back({turn, 0});
      shape.straights.push_back(length);
    }
    heading = Direction(w);
  }
  return shape;
}

}  // namespace morvik
