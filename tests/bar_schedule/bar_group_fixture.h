// Bar groups for tests, built as bar-bending drawings store them: a group holding the
// bar's line, with the record's attributes in their order and types.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"

namespace morvik::testing {

struct BarFields {
  std::string symbol = "S";
  std::int16_t number1 = 1;
  std::int16_t number2 = 0;
  std::int16_t count = 1;
  std::string diameter = "D13";
  std::int16_t length = 1000;
  bool average = false;
  std::string symbol2;
  std::int16_t welds = 0;
  bool full = true;  // false: only the first seven attributes
};

// A bar with the given fields and the defaults above for the rest.
inline BarFields Bar(std::string symbol, std::int16_t number1, std::int16_t number2 = 0,
                   std::int16_t count = 1, std::string diameter = "D13", std::int16_t length = 1000,
                   bool average = false, std::string symbol2 = "", std::int16_t welds = 0) {
  BarFields s;
  s.symbol = std::move(symbol);
  s.number1 = number1;
  s.number2 = number2;
  s.count = count;
  s.diameter = std::move(diameter);
  s.length = length;
  s.average = average;
  s.symbol2 = std::move(symbol2);
  s.welds = welds;
  return s;
}

inline cad::Handle AddGroup(cad::Drawing& d, std::vector<cad::Attribute> attributes,
                            double y = 0) {
  const cad::Handle group = d.add({0, 0, {}, cad::Group{{}, std::move(attributes)}});
  d.addToGroup(group, {0, 0, {}, cad::Line{{0, y}, {1000, y}}});
  return group;
}

inline std::vector<cad::Attribute> Attributes(const BarFields& s) {
  std::vector<cad::Attribute> a = {
      {"種別記号", s.symbol},   {"種別数字1", s.number1}, {"種別数字2", s.number2},
      {"本数", s.count},        {"鉄筋径", s.diameter},   {"長さ", s.length},
      {"平均長", s.average}};
  if (s.full) {
    a.push_back({"種別記号2", s.symbol2});
    a.push_back({"圧接個数", s.welds});
  }
  return a;
}

inline cad::Handle AddBar(cad::Drawing& d, const BarFields& s, double y = 0) {
  return AddGroup(d, Attributes(s), y);
}

}  // namespace morvik::testing
