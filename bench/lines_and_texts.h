// The drawing of 1,000,000 lines and fixed texts that the drawing file benchmarks open
// and save (bench/drawing_file_bench, bench/sfc_bench).
#pragma once

#include <random>
#include <string>

#include "common/drawing/drawing.h"

// Lines and fixed texts as a drawing holds them: coordinates in millimetres with two
// decimals, a few layers and pens, texts with Japanese and numbers, every origin code.
inline cad::Drawing LinesAndTexts(int count) {
  cad::Drawing d;
  d.scaleA = 100;
  d.layers[0] = cad::Layer{"0"};
  d.layers[6010] = cad::Layer{"D-MTR-FRAM", {}, 50, 1};
  d.layers[6510] = cad::Layer{"D-MTR-TXT", {}, 50, 1};
  const int layers[] = {0, 6010, 6510};
  const cad::Pen pens[] = {cad::Pen{}, cad::Pen{{255, 255, 0}, 2, 0}, cad::Pen{{0, 255, 255}, 1, 0},
                           cad::Pen{{0, 255, 0}, 3, 0}};
  const char* const words[] = {"鉄筋", "D13", "かぶり", "S", "擁壁 A-1", "L="};
  std::mt19937 random(2024);
  const auto coordinate = [&] { return static_cast<double>(random() % 100000000) / 100; };
  for (int i = 0; i < count; ++i) {
    const int layer = layers[random() % 3];
    const cad::Pen& pen = pens[random() % 4];
    if (i % 2 == 0) {
      const cad::Point p{coordinate(), coordinate()};
      const cad::Point q{p.x + static_cast<double>(random() % 500000) / 100, p.y};
      d.add({0, layer, pen, cad::Line{p, q}});
    } else {
      const std::string text = std::string(words[random() % 6]) + std::to_string(random() % 5000);
      const double angle = random() % 4 == 0 ? 90 : 0;
      d.add({0, layer, pen,
             cad::FixedText{text,
                            {coordinate(), coordinate()},
                            angle,
                            static_cast<int>(random() % 9),
                            cad::TextSize{2.5, 2.5, 0, 0}}});
    }
  }
  return d;
}

