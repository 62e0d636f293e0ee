// Touch picks, window selections and object snaps of the drawing host on a drawing of
// 1,000,000 entities (lines, circles, arcs and texts spread over 100 m x 100 m).
#include <benchmark/benchmark.h>

#include "bench/big_drawing.h"
#include "common/host/drawing_host.h"

namespace {

// Answers every pick with the next point of a fixed pseudo-random row, and every
// selection with a window of 2 m x 2 m somewhere in the drawing.
class PointingUser : public cad::UserSide {
 public:
  void setProgramTitle(const std::string&) override {}
  void promptLine(const std::string&) override {}
  cad::TouchAnswer touch() override { return {std::nullopt, next(), {}}; }
  cad::PointAnswer point() override { return {next(), {}}; }
  cad::SelectionAnswer selection() override {
    const cad::Point corner = next();
    return {cad::SelectionAnswer::Kind::Window, {}, corner, {corner.x + 2000, corner.y + 2000}, {}};
  }
  int messageBox(const std::string&, int, const std::string&) override { return cad::kAnswerOk; }
  cad::DialogAction dialogAction(const cad::DialogActionCheck&) override { return {}; }
  void refuse(const cad::AnswerSource&, const std::string&) override { ++refused; }
  void note(const std::string&) override {}
  void formShown(const cad::Form&) override {}
  void formHidden(const cad::Form&) override {}

  std::vector<cad::Point> points;
  std::size_t at = 0;
  long refused = 0;

 private:
  cad::Point next() { return points[at++ % points.size()]; }
};

void BM_TouchPick(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  cad::DrawingHost host(Big().drawing, user);
  host.gettouchprimitive();  // builds the index
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.gettouchprimitive());
    host.selectall(false);
  }
  state.counters["refused"] = static_cast<double>(user.refused);
}
BENCHMARK(BM_TouchPick)->Unit(benchmark::kMicrosecond);

void BM_WindowSelection(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  cad::DrawingHost host(Big().drawing, user);
  host.gettouchprimitive();
  std::size_t selected = 0;
  for (auto _ : state) {
    host.selectstart();
    benchmark::DoNotOptimize(host.getselectstatus());
    for (cad::Position p = host.getselectheadposition(); p != 0; p = host.getselectnextposition(p)) {
      ++selected;
    }
  }
  state.counters["entities"] =
      benchmark::Counter(static_cast<double>(selected), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowSelection)->Unit(benchmark::kMicrosecond);

// The first pick on a drawing builds the index over every entity.
void BM_FirstPickBuildsTheIndex(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  for (auto _ : state) {
    cad::DrawingHost host(Big().drawing, user);
    benchmark::DoNotOptimize(host.gettouchprimitive());
  }
}
BENCHMARK(BM_FirstPickBuildsTheIndex)->Unit(benchmark::kMillisecond)->Iterations(2);

// A pick after an entity was added: the new entity is searched on its own and its
// place in the drawing order is known without going over the drawing.
void BM_TouchPickAfterAnAddition(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  cad::Drawing drawing = Big().drawing;
  cad::DrawingHost host(drawing, user);
  host.gettouchprimitive();
  for (auto _ : state) {
    host.addline(0, 0, 10, 10);
    benchmark::DoNotOptimize(host.gettouchprimitive());
    host.selectall(false);
  }
}
BENCHMARK(BM_TouchPickAfterAnAddition)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Object snaps of a point pick near an entity, each kind alone and all together (with a
// point picked before, for perpendiculars), within the script's aperture (3 mm) and the
// window's 10 pixels zoomed to 5 m across 1280 pixels (39 mm) and zoomed to fit (0.8 m).
// Their floor: the pick index's query of the same box, which every snap starts from.
cad::SnapKinds SnapKindsOf(std::int64_t arg) {
  if (arg < 0) {
    cad::SnapKinds all;
    for (cad::SnapKind kind : cad::kAllSnapKinds) all.set(kind, true);
    return all;
  }
  return {cad::kAllSnapKinds[arg]};
}

void BM_Snap(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  cad::DrawingHost host(Big().drawing, user);
  host.gettouchprimitive();  // builds the index
  const cad::SnapKinds kinds = SnapKindsOf(state.range(0));
  const double aperture = static_cast<double>(state.range(1));
  std::size_t at = 0, found = 0;
  for (auto _ : state) {
    const cad::Point p = user.points[at++ % user.points.size()];
    const cad::Point near{p.x + aperture / 3, p.y - aperture / 4};
    const auto snapped = host.snap({near, aperture, kinds, cad::Point{p.x + 700, p.y + 300}});
    found += snapped.has_value();
    benchmark::DoNotOptimize(snapped);
  }
  state.SetLabel(state.range(0) < 0 ? "all kinds" : cad::snapWord(cad::kAllSnapKinds[state.range(0)]));
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Snap)
    ->ArgsProduct({{-1, 0, 1, 2, 3, 4, 5}, {3}})
    ->ArgsProduct({{-1}, {39, 780}})
    ->Unit(benchmark::kMicrosecond);

void BM_PickIndexQueryOfTheSnapBox(benchmark::State& state) {
  PointingUser user;
  user.points = Big().onEntities;
  cad::DrawingHost host(Big().drawing, user);
  host.gettouchprimitive();
  const double aperture = static_cast<double>(state.range(0));
  std::size_t at = 0, entities = 0;
  for (auto _ : state) {
    const cad::Point p = user.points[at++ % user.points.size()];
    const cad::Point near{p.x + aperture / 3, p.y - aperture / 4};
    const auto found = host.entitiesMeeting({near.x - aperture, near.y - aperture},
                                            {near.x + aperture, near.y + aperture});
    entities += found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["entities"] =
      benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickIndexQueryOfTheSnapBox)->Arg(3)->Arg(39)->Arg(780)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
