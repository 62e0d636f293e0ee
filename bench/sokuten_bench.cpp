// 測点 on a 100 km alignment of lines, clothoids and arcs (a clothoid curve to the left,
// then one to the right, over and over) on the in-memory drawing host: the station
// walk with every row at a 1 m step, and the special points, with and without the
// coordinate list.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "common/geometry/angles.h"
#include "common/geometry/clothoid_series.h"
#include "common/geometry/polar.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "stations/special_points.h"
#include "stations/station_point.h"
#include "stations/station_walk.h"

namespace {

using sokuten::AlignmentElement;
using sokuten::ElementKind;

// Appends elements that continue from where the last one leaves off.
class AlignmentBuilder {
 public:
  sokuten::Alignment alignment;

  void line(double length) {
    AlignmentElement e = start(ElementKind::kLine, length);
    e.direction = dir_;
    add(e);
  }

  // A clothoid from its origin (radius infinite) over `length`, bending to one side.
  void spiralIn(double a, double length, bool left) {
    AlignmentElement e = start(ElementKind::kClothoid, length);
    e.direction = dir_;
    e.parameterA = left ? a : -a;
    e.turnsLeft = left;
    add(e);
  }

  // A clothoid walked towards its origin: stored from its far end, where the walk
  // leaves it, so it bends the other way as stored.
  void spiralOut(double a, double length, bool left) {
    const double tau = cad::ClothoidTau(a, length);
    const double back = (left ? dir_ + tau : dir_ - tau) + 180;
    const double x = cad::ClothoidX(a, length), y = cad::ClothoidY(a, length);
    const double sigma = cad::DirectionAngle(0, 0, x, y);
    const double g = left ? back - sigma : back + sigma;
    const double chord = cad::PointDistance(0, 0, x, y);
    AlignmentElement e = start(ElementKind::kClothoid, length);
    e.x2 = x_;
    e.y2 = y_;
    e.x1 = cad::PolarX(x_, g + 180, chord);
    e.y1 = cad::PolarY(y_, g + 180, chord);
    e.direction = back;
    e.parameterA = left ? -a : a;
    e.turnsLeft = !left;
    e.reversed = true;
    add(e);
  }

  void arc(double radius, double length, bool left) {
    AlignmentElement e = start(ElementKind::kArc, length);
    e.radius = radius;
    const double sweep = length / radius * cad::kRadToDeg;
    const double toStart = left ? dir_ - 90 : dir_ + 90;
    e.centreX = cad::PolarX(x_, toStart + 180, radius);
    e.centreY = cad::PolarY(y_, toStart + 180, radius);
    e.startAngle = left ? toStart : toStart - sweep;
    e.endAngle = left ? toStart + sweep : toStart;
    e.reversed = !left;
    add(e);
  }

 private:
  AlignmentElement start(ElementKind kind, double length) {
    AlignmentElement e;
    e.kind = kind;
    e.length = length;
    e.x1 = x_;
    e.y1 = y_;
    return e;
  }
  void add(const AlignmentElement& e) {
    alignment.append(e);
    sokuten::StationPoint p;
    sokuten::keisan(e, e.length, p);
    x_ = p.x;
    y_ = p.y;
    dir_ = p.normal - 90;
  }
  double x_ = 0, y_ = 0, dir_ = 0;
};

// Curves to the left and right in turn, lines of 400 m between them: 100 km in all.
sokuten::Alignment HundredKilometres() {
  AlignmentBuilder b;
  bool left = true;
  while (b.alignment.totalLength() < 100e6) {
    b.line(400000);
    b.spiralIn(200000, 100000, left);  // A 200 m, L 100 m, R 400 m
    b.arc(400000, 300000, left);
    b.spiralOut(200000, 100000, left);
    left = !left;
  }
  return b.alignment;
}

sokuten::RunSettings EveryMetre() {
  sokuten::RunSettings s;
  s.interval = 20000;
  s.text = {sokuten::RowMode::kGiven, 1000};
  s.circle = {sokuten::RowMode::kGiven, 1000};
  s.tickBar = {sokuten::RowMode::kGiven, 1000};
  s.specialPoints = true;
  s.style = sokuten::SpecialPointStyle::kStation;
  return s;
}

// range(0): 1 with the coordinate list.
void BM_WalkAndSpecialPoints(benchmark::State& state) {
  const sokuten::Alignment alignment = HundredKilometres();
  const sokuten::RunSettings settings = EveryMetre();
  const sokuten::MarkSizes sizes(1000);
  std::size_t entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto drawing = std::make_unique<cad::Drawing>();
    std::istringstream input;
    std::ostringstream console;
    cad::ScriptedUser user(input, "bench.session", false, console);
    auto host = std::make_unique<cad::DrawingHost>(*drawing, user);
    sokuten::CoordinateList list;
    sokuten::CoordinateList* rows = state.range(0) == 1 ? &list : nullptr;
    state.ResumeTiming();
    sokuten::StationWalk(*host, settings, alignment, sizes, rows);
    sokuten::SpecialPointPass(*host, settings, alignment, sizes, rows);
    if (rows != nullptr) benchmark::DoNotOptimize(list.csv().size());
    state.PauseTiming();
    entities = drawing->size();
    host.reset();
    drawing.reset();  // freed outside the timing
    state.ResumeTiming();
  }
  state.counters["elements"] = alignment.count();
  state.counters["entities"] = static_cast<double>(entities);
}

BENCHMARK(BM_WalkAndSpecialPoints)->Arg(0)->Arg(1)->ArgName("list")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
