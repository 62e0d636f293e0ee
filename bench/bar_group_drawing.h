// Generated drawings of bar groups as the bar-bending program stores them, for the
// benchmarks: n groups side by side, each a bar line with its record, keys repeating
// often (24 marks, numbers 1..20 and 0..2).
#pragma once

#include <random>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"

namespace bench {

inline const char* const kSymbols[] = {"S", "F", "H", "B", "K", "W", "C", "D", "E", "G", "T", "U"};
inline const char* const kSeconds[] = {"", "R"};
inline const char* const kDiameters[] = {"D10", "D13", "D16", "D19", "D22", "D25", "D29", "D32"};
inline constexpr int kMarks = 24;  // 12 symbols × 2 second symbols

// n bar groups in shuffled order, side by side in a row, 10 drawing units apart.
inline cad::Drawing MakeDrawing(int n) {
  cad::Drawing d;
  d.scaleA = 50;
  d.layers[6000] = cad::Layer{"D-MTR"};
  d.layers[6010] = cad::Layer{"D-MTR-FRAM"};
  d.layers[6510] = cad::Layer{"D-MTR-TXT"};
  std::mt19937 random(12345);
  for (int k = 0; k < n; ++k) {
    std::vector<cad::Attribute> attributes = {
        {"種別記号", std::string(kSymbols[random() % 12])},
        {"種別数字1", static_cast<std::int16_t>(1 + random() % 20)},
        {"種別数字2", static_cast<std::int16_t>(random() % 3)},
        {"本数", static_cast<std::int16_t>(1 + random() % 40)},
        {"鉄筋径", std::string(kDiameters[random() % 8])},
        {"長さ", static_cast<std::int16_t>(10 * (50 + random() % 900))},
        {"平均長", random() % 4 == 0},
        {"種別記号2", std::string(kSeconds[random() % 2])},
        {"圧接個数", static_cast<std::int16_t>(random() % 3)}};
    const cad::Handle group = d.add({0, 0, {}, cad::Group{{}, std::move(attributes)}});
    d.addToGroup(group, {0, 0, {}, cad::Line{{10.0 * k, 0}, {10.0 * k + 5, 0}}});
  }
  return d;
}

// A window around all n groups, as a selection line of a session script.
inline std::string SelectAll(int n) {
  return "select window -10,-10 " + std::to_string(10 * n + 10) + ",10\n";
}

}  // namespace bench
