// Repaints of the window's drawing view on the drawing of 1,000,000 entities: zoomed in
// to a few metres, as a person works, and zoomed to fit the whole drawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/big_drawing.h"
#include "common/window/drawing_view.h"

namespace {

void Repaint(benchmark::State& state, double metresAcross) {
  cad::window::DrawingView view;
  view.resize(1280, 800);
  view.setDrawing(&Big().drawing);
  view.showAt({kSide / 2, kSide / 2}, 1280 / (metresAcross * 1000));
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  view.render(&image);  // indexes the drawing
  for (auto _ : state) view.render(&image);
}

void BM_RepaintZoomedToFiveMetres(benchmark::State& state) { Repaint(state, 5); }
BENCHMARK(BM_RepaintZoomedToFiveMetres)->Unit(benchmark::kMillisecond);

void BM_RepaintWholeDrawing(benchmark::State& state) { Repaint(state, kSide / 1000); }
BENCHMARK(BM_RepaintWholeDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
