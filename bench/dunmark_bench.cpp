// Dunmark on a generated contour map on the in-memory drawing host: 5,000 contour
// polylines of 2,000 vertices each (a 10 × 10 grid of hills, 50 wavy rings each), all
// selected together with the measuring line, which runs through one row of hills.
// Measured: collecting the crossings (the selection walk, every intersection, the
// unselecting) and ordering them farthest first; and the bytes it allocates on the
// way (a query that copied every contour's points took 160 MB).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <stdexcept>

#include "common/host/drawing_host.h"
#include "common/host/interaction.h"
#include "profile/collect_crossings.h"

// Every allocation of the process counted, to tell what one query allocates.
std::atomic<std::size_t> allocatedBytes{0};

void* operator new(std::size_t size) {
  allocatedBytes += size;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// GCC takes these replacements for a mismatch with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

constexpr int kHillsPerSide = 10;
constexpr int kRingsPerHill = 50;
constexpr int kVerticesPerRing = 2000;
constexpr double kHillSpacing = 1000000;  // drawing units (mm): hills 1 km apart

// The measuring line #1 runs slightly oblique through the fifth row of hills.
cad::Drawing MakeContourMap() {
  cad::Drawing d;
  d.add({0, 0, {}, cad::Line{{-600000, 4040000}, {9600000, 4060000}}});
  for (int i = 0; i < kHillsPerSide; ++i) {
    for (int j = 0; j < kHillsPerSide; ++j) {
      const cad::Point centre{i * kHillSpacing, j * kHillSpacing};
      for (int k = 0; k < kRingsPerHill; ++k) {
        const double radius = 10000 + k * 9600;
        const double phase = 0.37 * (i + 3 * j + 7 * k);
        cad::Polyline ring;
        ring.points.reserve(kVerticesPerRing);
        for (int v = 0; v < kVerticesPerRing; ++v) {
          // The last vertex closes the ring on the first.
          const double a = 2 * std::numbers::pi * (v % (kVerticesPerRing - 1)) / (kVerticesPerRing - 1);
          const double r = radius * (1 + 0.05 * std::sin(5 * a + phase));
          ring.points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
        }
        d.add({0, 0, {}, std::move(ring)});
      }
    }
  }
  return d;
}

// Touches the measuring line and selects every entity, the line included.
class SelectEverything : public cad::UserSide {
 public:
  explicit SelectEverything(const cad::Drawing& d) : all_(d.topLevel()) {}
  void formShown(const cad::Form&) override {}
  void formHidden(const cad::Form&) override {}
  void setProgramTitle(const std::string&) override {}
  void promptLine(const std::string&) override {}
  cad::TouchAnswer touch() override { return {all_.front(), {}, {"bench"}}; }
  cad::PointAnswer point() override { throw std::logic_error("no point pick here"); }
  cad::SelectionAnswer selection() override {
    return {cad::SelectionAnswer::Kind::Entities, all_, {}, {}, {"bench"}};
  }
  int messageBox(const std::string&, int, const std::string&) override { return cad::kAnswerOk; }
  cad::DialogAction dialogAction(const cad::DialogActionCheck&) override {
    throw std::logic_error("no dialog here");
  }
  void note(const std::string&) override {}

 private:
  std::vector<cad::Handle> all_;
};

void BM_CollectCrossings(benchmark::State& state) {
  cad::Drawing d = MakeContourMap();
  SelectEverything user(d);
  cad::DrawingHost host(d, user);
  cad::HostConnection connection{host, host};
  const std::optional<dunmark::VirtualLine> line = dunmark::PickVirtualLine(connection);
  std::size_t found = 0;
  std::size_t allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const cad::SelectionOutcome selection = cad::runSelection(connection, "");
    const std::size_t before = allocatedBytes;
    state.ResumeTiming();
    const std::vector<dunmark::ContourCrossing> crossings =
        dunmark::CollectCrossings(host, *line, selection);
    found = crossings.size();
    allocated = allocatedBytes - before;
    benchmark::DoNotOptimize(crossings.data());
  }
  state.counters["contours"] = static_cast<double>(d.size() - 1);
  state.counters["crossings"] = static_cast<double>(found);
  state.counters["MB allocated per query"] = static_cast<double>(allocated) / 1e6;
}

BENCHMARK(BM_CollectCrossings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
