// Repaints of the window's drawing view on the drawing of 1,000,000 entities: zoomed in
// to a few metres, as a person works, and zoomed to fit the whole drawing, from the
// view's level of detail and, as the floor's counterpart, painting every entity in view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/big_drawing.h"
#include "common/window/drawing_view.h"
#include "common/window/entity_painter.h"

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
BENCHMARK(BM_RepaintWholeDrawing)->Unit(benchmark::kMillisecond);

// Zoom to fit as the person asks for it (Home): the extent, then the repaint.
void BM_ZoomToFit(benchmark::State& state) {
  cad::window::DrawingView view;
  view.resize(1280, 800);
  view.setDrawing(&Big().drawing);
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  view.render(&image);  // sketches the drawing
  for (auto _ : state) {
    view.zoomToFit();
    view.render(&image);
  }
}
BENCHMARK(BM_ZoomToFit)->Unit(benchmark::kMillisecond);

// The first zoom to fit of a drawing just opened or changed: the sketches are made first.
void BM_FirstZoomToFit(benchmark::State& state) {
  cad::window::DrawingView view;
  view.resize(1280, 800);
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.setDrawing(&Big().drawing);
    view.zoomToFit();
    view.render(&image);
  }
}
BENCHMARK(BM_FirstZoomToFit)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the whole drawing took before the level of detail: every entity painted in full.
void BM_PaintEveryEntityWholeDrawing(benchmark::State& state) {
  cad::window::ViewTransform view{{kSide / 2, kSide / 2}, 1280 / kSide, QSizeF(1280, 800)};
  QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    cad::window::paintEntities(painter, Big().drawing, Big().drawing.topLevel(), view, {});
  }
}
BENCHMARK(BM_PaintEveryEntityWholeDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
