// The view's level of detail: a big drawing zoomed to fit, sketched, looks as it does
// painted entity by entity; its extent is the drawing's; what is shown selected and
// what lies on hidden layers are treated as in full painting.
#include "common/window/coarse_level.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "common/window/drawing_view.h"
#include "common/window/entity_painter.h"
#include "tests/window/window_application.h"

namespace cad::window {
namespace {

constexpr double kSide = 20000;

// 60,000 lines, circles, arcs and texts over 20 m x 20 m, a tenth of them on layer 1:
// about as many to a pixel of a small view as the big drawing has zoomed to fit.
Drawing crowdedDrawing() {
  Drawing drawing;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> anywhere(0, kSide);
  std::uniform_real_distribution<double> nearby(-60, 60);
  for (int i = 0; i < 60000; ++i) {
    const Point a{anywhere(random), anywhere(random)};
    Shape shape;
    switch (i % 4) {
      case 0: shape = Line{a, {a.x + nearby(random), a.y + nearby(random)}}; break;
      case 1: shape = Circle{a, 2 + std::abs(nearby(random))}; break;
      case 2: shape = Arc{a, 2 + std::abs(nearby(random)), 30, 200}; break;
      default: shape = FixedText{"D13", a, 0, 0, {0.5, 0.5, 0, 0}}; break;
    }
    Entity entity{0, i % 10 == 0 ? 1 : 0, {}, shape};
    entity.pen.color = colorOf(i % 3 == 0 ? 255 : 0, 255, i % 5 == 0 ? 0 : 255);
    drawing.add(entity);
  }
  return drawing;
}

// The brightness of each 8 x 8 block of pixels, as a person sees the picture from a
// little way off.
std::vector<double> blocks(const QImage& image) {
  std::vector<double> out;
  for (int by = 0; by + 8 <= image.height(); by += 8) {
    for (int bx = 0; bx + 8 <= image.width(); bx += 8) {
      double sum = 0;
      for (int y = by; y < by + 8; ++y) {
        for (int x = bx; x < bx + 8; ++x) {
          const QRgb c = image.pixel(x, y);
          sum += (qRed(c) + qGreen(c) + qBlue(c)) / 3.0;
        }
      }
      out.push_back(sum / 64);
    }
  }
  return out;
}

class CoarseLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::windowApplication(); }
  const Drawing drawing = crowdedDrawing();
};

TEST_F(CoarseLevelTest, TheWholeDrawingSketchedLooksAsItDoesPaintedInFull) {
  for (const std::unordered_set<int>& hidden : {std::unordered_set<int>{}, std::unordered_set<int>{0}}) {
    SCOPED_TRACE(hidden.empty() ? "every layer shown" : "layer 0 hidden");
    DrawingView view;
    view.resize(480, 320);
    view.setDrawing(&drawing);
    view.setHiddenLayers(hidden);
    view.zoomToFit();
    QImage sketched(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&sketched);

    QImage full(view.size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::black);
    {
      QPainter painter(&full);
      painter.setRenderHint(QPainter::Antialiasing);
      paintEntities(painter, drawing, drawing.topLevel(), view.transform(), {}, hidden);
    }
    if (hidden.empty()) {
      testing::screenshot("coarse_fit_sketched", view);
      const QString folder = qEnvironmentVariable("SUITE_WINDOW_SCREENSHOTS");
      if (!folder.isEmpty()) full.save(folder + "/coarse_fit_full.png");
    }

    const std::vector<double> a = blocks(sketched), b = blocks(full);
    const auto count = static_cast<double>(b.size());
    double difference = 0, brightness = 0, worst = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      difference += std::abs(a[k] - b[k]);
      brightness += b[k];
      worst = std::max(worst, std::abs(a[k] - b[k]));
    }
    ASSERT_GT(brightness / count, hidden.empty() ? 30 : 3) << "the picture is not crowded";
    // Block by block the two differ by a small part of what is there, and nowhere much.
    EXPECT_LT(difference / brightness, 0.2) << "mean block difference " << difference / count;
    EXPECT_LT(worst, 64);
  }
}

TEST_F(CoarseLevelTest, KeepsTheDrawingsExtentAndLeavesSelectedEntitiesToFullPainting) {
  CoarseLevel coarse;
  coarse.build(drawing);
  EXPECT_EQ(drawing.topLevel().size(), coarse.size());
  Point low, high, expectedLow, expectedHigh;
  ASSERT_TRUE(coarse.extent(low, high));
  ASSERT_TRUE(drawingExtent(drawing, expectedLow, expectedHigh));
  EXPECT_EQ(expectedLow, low);
  EXPECT_EQ(expectedHigh, high);

  const ViewTransform view{{kSide / 2, kSide / 2}, 400 / kSide, QSizeF(400, 400)};
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const Handle selected = drawing.topLevel()[8];  // a small line
  const std::vector<Handle> whole = coarse.sketch(image, view, 0, {selected}, {});
  EXPECT_NE(whole.end(), std::find(whole.begin(), whole.end(), selected));
  // Nearly everything is sketched; what is painted in full keeps the drawing order.
  EXPECT_LT(whole.size(), drawing.topLevel().size() / 10);
  EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end()));
}

TEST_F(CoarseLevelTest, AViewZoomedInIsPaintedInFullAsBefore) {
  DrawingView view;
  view.resize(400, 400);
  view.setDrawing(&drawing);
  view.showAt({kSide / 2, kSide / 2}, 400 / (kSide / 10));  // about 600 entities in view
  QImage shown(view.size(), QImage::Format_ARGB32_Premultiplied);
  view.render(&shown);
  QImage full(view.size(), QImage::Format_ARGB32_Premultiplied);
  full.fill(Qt::black);
  {
    QPainter painter(&full);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEntities(painter, drawing, drawing.topLevel(), view.transform(), {});
  }
  EXPECT_TRUE(shown == full);
}

}  // namespace
}  // namespace cad::window
