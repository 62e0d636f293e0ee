// The quick way for whole hundredths writes what std::to_chars writes, for every kind of
// number a drawing holds and around every edge of the quick way.
#include "common/numbers/shortest_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace cad {
namespace {

std::string Shortest(double v) {
  char text[kShortestDecimalRoom];
  return {text, writeShortest(text, v)};
}

std::string Reference(double v) {
  char text[kShortestDecimalRoom];
  return {text, std::to_chars(text, text + sizeof text, v).ptr};
}

TEST(ShortestDecimal, WritesWhatToCharsWritesAtTheEdges) {
  const double cases[] = {0.0, -0.0, 1, -1, 0.01, -0.01, 0.05, 0.1, 0.5, 0.99, 1.5, 12.25, 1234.56,
                          9999, 10000, 100000, -100000, 120000, 1200000, 1e6, 1.23e9, 999999999999.99,
                          -999999999999.99, 1e12, 1e12 + 0.5, 5e11 + 0.01, 0.001, 0.015, 1e-7, 0.1 + 0.2,
                          1.0 / 3, 2.675, 1e300, std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double v : cases) EXPECT_EQ(Reference(v), Shortest(v)) << Reference(v);
}

TEST(ShortestDecimal, WritesWhatToCharsWritesForManyNumbersOfEveryScale) {
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 400000; ++i) {
    const int digits = static_cast<int>(random() % 15);  // of the whole number of hundredths
    auto hundredths = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(std::pow(10.0, digits) + 1));
    if (random() % 4 == 0) hundredths -= hundredths % 100;                 // whole numbers
    if (random() % 8 == 0) hundredths -= hundredths % 1000000;             // many zeros
    if (random() % 2 == 0) hundredths = -hundredths;
    const double v = static_cast<double>(hundredths) / 100;
    ASSERT_EQ(Reference(v), Shortest(v)) << hundredths;
    // Neighbours of a hundredth are no hundredths: the general search writes them.
    const double next = std::nextafter(v, 1e300);
    ASSERT_EQ(Reference(next), Shortest(next)) << hundredths;
  }
}

}  // namespace
}  // namespace cad
