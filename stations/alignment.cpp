/*
 * Whole-alignment helpers over the records numbered from 1: the total length, the end points as
 * walked, and each element's start chainage.
 */
#include "stations/alignment.h"

namespace sokuten {

double Alignment::totalLength() const {
  double total = 0;
  for (int i = 1; i <= count(); ++i) total += (*this)[i].length;
  return total;
}

cad::Point EntryPoint(const AlignmentElement& element) {
  return element.reversed ? cad::Point{element.x2, element.y2} : cad::Point{element.x1, element.y1};
}

cad::Point ExitPoint(const AlignmentElement& element) {
  return element.reversed ? cad::Point{element.x1, element.y1} : cad::Point{element.x2, element.y2};
}

std::vector<double> ElementStartChainages(const Alignment& alignment, double start) {
  // Example: start 100 and lengths 50 and 30 give {100, 100, 150, 180}; slot 0 keeps start.
  std::vector<double> starts(static_cast<std::size_t>(alignment.count()) + 2, start);
  for (int i = 1; i <= alignment.count(); ++i) {
    starts[static_cast<std::size_t>(i) + 1] =
        starts[static_cast<std::size_t>(i)] + alignment[i].length;
  }
  return starts;
}

}  // namespace sokuten
