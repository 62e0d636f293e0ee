#include "bar_schedule/bvbs_bar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/geometry/angles.h"
#include "common/numbers/number_format.h"
#include "common/numbers/rounding.h"

namespace morvik {

namespace {

// The longest cut length the record's field holds.
constexpr double kLongestBar = 99999;

struct GradeRadii {
  std::string_view grade;
  int thinUpTo;   // the thinner diameters, up to this one
  double thin;    // their factor
  int middleUpTo; // then up to this one
  double middle;
  double thick;   // and above
};

// JIS G 3112, bend test: inner radius in bar diameters by grade and diameter.
constexpr std::array<GradeRadii, 5> kMinimumRadii{{
    {"SD295A", 16, 1.5, 51, 2, 2},
    {"SD295B", 16, 1.5, 51, 2, 2},
    {"SD345", 16, 1.5, 41, 2, 2.5},
    {"SD390", 51, 2.5, 51, 2.5, 2.5},
    {"SD490", 25, 2.5, 51, 3, 3},
}};

}  // namespace

double OutsideReach(double angle, double outerRadius) {
  const double a = std::fabs(angle);
  return a <= 90 ? outerRadius * std::tan(a / 2 * cad::kDegToRad) : outerRadius;
}

double BendDeduction(double angle, double mandrel, double diameter) {
  const double outer = mandrel / 2 + diameter;
  const double centre = mandrel / 2 + diameter / 2;
  return 2 * OutsideReach(angle, outer) - std::fabs(angle) * cad::kDegToRad * centre;
}

double CutLength(const std::vector<BarLeg>& legs, double mandrel, double diameter) {
  double length = 0;
  for (const BarLeg& leg : legs) {
    length += leg.length;
    if (leg.bend != 0) length -= BendDeduction(leg.bend, mandrel, diameter);
  }
  return length;
}

BvbsBar BvbsBarOf(const BarShape& shape, int diameter, int cornerMandrel) {
  BvbsBar bar;
  const double d = diameter;
  // The mandrel of the drawn bends: twice their inner radius, one for all.
  double least = 0;
  double most = 0;
  bool drawn = false;
  for (const BarBend& bend : shape.bends) {
    if (bend.radius == 0) continue;
    const double mandrel = 2 * bend.radius - d;
    least = drawn ? std::min(least, mandrel) : mandrel;
    most = drawn ? std::max(most, mandrel) : mandrel;
    drawn = true;
  }
  if (drawn && most - least > 1) {
    bar.fault = "曲げ半径の異なる曲げがあり、曲げ内法直径 s が一つに決まりません";
    return bar;
  }
  bar.mandrel = drawn ? static_cast<int>(cad::RoundToWhole((least + most) / 2)) : cornerMandrel;
  if (bar.mandrel < 1) {
    bar.fault = "曲げ半径が鉄筋の半径以下に描かれていて、曲げ内法直径 s が決まりません";
    return bar;
  }
  // Each leg: its straight piece and, at each bend, the reach of the outer face of
  // the bend as drawn (a corner's outer face has the radius of half the bar).
  for (std::size_t k = 0; k < shape.straights.size(); ++k) {
    double length = shape.straights[k];
    const auto reach = [&](const BarBend& bend) { return OutsideReach(bend.angle, bend.radius + d / 2); };
    if (k > 0) length += reach(shape.bends[k - 1]);
    const bool bends = k < shape.bends.size();
    if (bends) length += reach(shape.bends[k]);
    bar.legs.push_back({cad::RoundToWhole(length), bends ? cad::RoundTo(shape.bends[k].angle, 1) : 0});
  }
  const double cut = CutLength(bar.legs, bar.mandrel, d);
  if (!(cut >= 1 && cut <= kLongestBar)) {
    bar.fault = "切断長 " + cad::formatFixed(cut, 0) + " mm を BVBS に書けません";
    bar.legs.clear();
    return bar;
  }
  bar.cutLength = static_cast<int>(cad::RoundToWhole(cut));
  return bar;
}

std::optional<double> MinimumInnerRadius(std::string_view grade, int diameter) {
  for (const GradeRadii& g : kMinimumRadii) {
    if (g.grade != grade) continue;
    if (diameter <= g.thinUpTo) return g.thin;
    return diameter <= g.middleUpTo ? g.middle : g.thick;
  }
  return std::nullopt;
}

std::optional<std::string> TightBendWarning(const std::string& mark, const BvbsBar& bar,
                                            std::string_view grade, int diameter) {
  if (bar.legs.size() < 2) return std::nullopt;
  const std::optional<double> factor = MinimumInnerRadius(grade, diameter);
  if (!factor) return std::nullopt;
  const double least = *factor * diameter;
  const double inner = bar.mandrel / 2.0;
  if (inner >= least) return std::nullopt;
  return mark + "：曲げ内法半径 " + cad::formatGeneral(inner) + " mm（D" + std::to_string(diameter) +
         " の " + std::string(grade) + " の最小 " + cad::formatGeneral(*factor) +
         "d = " + cad::formatGeneral(least) + " mm）";
}

}  // namespace morvik
