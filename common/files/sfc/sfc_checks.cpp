/*
 * Validates the values of one parsed feature. checkFeature picks, by feature kind, which parameter
 * indices to check, and a Checker bound to the feature and the code tables runs each range,
 * table-code and geometry check. The first failing check throws FeatureFault naming the parameter
 * from the feature's table, so the order of the checks decides which fault is reported. Dimensions
 * share checkDimension, which advances an offset through blocks whose presence depends on the
 * kind.
 */
#include "common/files/sfc/sfc_checks.h"

#include <cmath>
#include <set>

#include "common/files/sfc/sfc_codes.h"
#include "common/files/sfc/sfc_conventions.h"
#include "common/files/sfc/sfc_numbers.h"
#include "common/files/sfc/sfc_params.h"

namespace cad::sfc {

namespace {

std::string numberText(double value) {
  std::string text;
  appendReal(text, value);
  return text;
}

// Checks of one feature's values, each naming its parameter by the feature's table.
class Checker {
 public:
  Checker(const Feature& f, const TableSet& tables) : f_(f), tables_(tables) {}

  // paramsOfFeature is called only on failure; an index beyond the table gives an empty name.
  [[noreturn]] void fail(std::size_t i, const std::string& what) const {
    // The names only when there is a fault to name.
    const std::vector<ParamSpec> specs = paramsOfFeature(f_);
    throw FeatureFault(i < specs.size() ? specs[i].name : "", what);
  }
  double real(std::size_t i) const { return f_.real(i); }
  std::int64_t integer(std::size_t i) const { return f_.integer(i); }

  void positive(std::size_t i) const {
    if (!isPositive(real(i))) fail(i, "must be greater than 0, found " + numberText(real(i)));
  }
  void nonNegative(std::size_t i) const {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(real(i) >= 0 && real(i) < 1e15)) fail(i, "must be 0 or more, found " + numberText(real(i)));
  }
  void angle(std::size_t i) const {
    if (!(real(i) >= 0 && real(i) <= 360)) fail(i, "must be an angle from 0 to 360, found " + numberText(real(i)));
  }
  void oneOf(std::size_t i, std::int64_t low, std::int64_t high) const {
    if (integer(i) < low || integer(i) > high) {
      fail(i, "must be from " + std::to_string(low) + " to " + std::to_string(high) + ", found " +
                  std::to_string(integer(i)));
    }
  }
  void layer(std::size_t i) const {
    if (!tables_.hasLayer(integer(i))) fail(i, "no layer has code " + std::to_string(integer(i)));
  }
  void colour(std::size_t i) const {
    if (!tables_.hasColour(integer(i))) fail(i, "no colour has code " + std::to_string(integer(i)));
  }
  void lineType(std::size_t i) const {
    if (!tables_.hasLineType(integer(i))) fail(i, "no line type has code " + std::to_string(integer(i)));
  }
  void width(std::size_t i) const {
    if (!tables_.hasWidth(integer(i))) fail(i, "no width has code " + std::to_string(integer(i)));
  }
  void textFont(std::size_t i) const {
    if (!tables_.hasTextFont(integer(i))) fail(i, "no text font has code " + std::to_string(integer(i)));
  }
  void lineAttributes() const {
    layer(kAttrLayer);
    colour(kAttrColour);
    lineType(kAttrType);
    width(kAttrWidth);
  }
  // Two points (x at i, y at i + 1 and x at j, y at j + 1) that must differ.
  void apart(std::size_t i, std::size_t j, const char* what) const {
    // A distance below kLengthTolerance counts as no length; the fault is reported at the first
    // point's x.
    if (std::hypot(real(j) - real(i), real(j + 1) - real(i + 1)) < kLengthTolerance) {
      fail(i, std::string(what) + " has no length");
    }
  }
  // x and y lists of `count` values at i and i + 1, at least `least` of them.
  void points(std::size_t count, std::size_t i, std::size_t least) const {
    // A count below least, including any negative count, fails here before it is cast for
    // comparison with list sizes; both lists must then hold exactly n values.
    const std::int64_t n = integer(count);
    if (n < static_cast<std::int64_t>(least)) {
      fail(count, "must be " + std::to_string(least) + " or more, found " + std::to_string(n));
    }
    for (std::size_t k : {i, i + 1}) {
      if (f_.reals(k).size() != static_cast<std::size_t>(n)) {
        fail(k, "has " + std::to_string(f_.reals(k).size()) + " values where " + paramsOfFeature(f_)[count].name +
                    " says " + std::to_string(n));
      }
    }
  }
  // A projection (extension) line at i: flag, base point, start, end.
  void projection(std::size_t i) const {
    oneOf(i, 0, 1);
    if (integer(i) == 0) return;
    // Checked first so the divisor in offLine below is at least kLengthTolerance and never zero.
    apart(i + 3, i + 5, "the projection line");
    const double bx = real(i + 1), by = real(i + 2), sx = real(i + 3), sy = real(i + 4);
    const double ex = real(i + 5), ey = real(i + 6);
    // This is the distance of the base point from the line through start and end, the cross
    // product over the length. With start (0,0), end (10,0) and base (5,0.002) it is 0.02 / 10 =
    // 0.002, above kCollinearTolerance, so the check fails.
    const double offLine = std::fabs((ex - sx) * (by - sy) - (ey - sy) * (bx - sx)) / std::hypot(ex - sx, ey - sy);
    if (offLine > kCollinearTolerance) fail(i + 1, "the base point is not on the projection line");
  }
  // An arrow at i: symbol, kind (0 none, 1 out, 2 in), x, y, size.
  void arrow(std::size_t i) const {
    // With kind 0 no symbol or size is checked; x and y at i + 2 and i + 3 are never checked.
    oneOf(i + 1, 0, 2);
    if (integer(i + 1) == 0) return;
    oneOf(i, 1, 11);
    positive(i + 4);
  }
  // The text block at i of a dimension, label or balloon.
  void textBlock(std::size_t i) const {
    oneOf(i, 0, 1);
    // With the flag at 0, the font and fields are skipped; index i + 2 is never checked.
    if (integer(i) == 0) return;
    textFont(i + 1);
    textFields(i + 3);
  }
  // From text_x on: position, height, width, spacing, angle, slant, base point, direction.
  void textFields(std::size_t i) const {
    positive(i + 2);
    positive(i + 3);
    nonNegative(i + 4);
    angle(i + 5);
    if (!(real(i + 6) >= -85 && real(i + 6) <= 85)) {
      fail(i + 6, "must be a slant from -85 to 85, found " + numberText(real(i + 6)));
    }
    oneOf(i + 7, 1, 9);
    oneOf(i + 8, 1, 2);
  }
  // out_id, number and in_id of a hatch at i.
  void boundaries(std::size_t i) const {
    // The id list may hold more entries than number says, but not fewer.
    if (integer(i + 1) < 0) fail(i + 1, "must be 0 or more, found " + std::to_string(integer(i + 1)));
    if (f_.integers(i + 2).size() < static_cast<std::size_t>(integer(i + 1))) {
      fail(i + 2, "has " + std::to_string(f_.integers(i + 2).size()) + " ids where number says " +
                      std::to_string(integer(i + 1)));
    }
  }

  static constexpr double kCollinearTolerance = 1e-3;

 private:
  const Feature& f_;
  const TableSet& tables_;
};

void checkDimension(const Checker& c, FeatureKind kind) {
  c.lineAttributes();
  // at walks the parameter list: attributes take 0 to 3 and the geometry ends before 8 or 9, and
  // blocks follow only for kinds that have them. For a linear dimension, with block sizes P and A,
  // the projections are at 8 and 8 + P, the arrows at 8 + 2P and 8 + 2P + A, and the text at 8 +
  // 2P + 2A.
  std::size_t at = 4;
  if (kind == FeatureKind::kLinearDim || kind == FeatureKind::kRadiusDim || kind == FeatureKind::kDiameterDim) {
    c.apart(4, 6, "the dimension line");
    at = 8;
  } else {
    c.positive(6);
    c.angle(7);
    c.angle(8);
    // Only the angular kind needs two distinct angles; for a curve dimension they may be equal.
    if (kind == FeatureKind::kAngularDim && std::fabs(c.real(7) - c.real(8)) < kAngleTolerance) {
      c.fail(8, "must differ from sun_angle0");
    }
    at = 9;
  }
  if (kind == FeatureKind::kLinearDim || kind == FeatureKind::kCurveDim || kind == FeatureKind::kAngularDim) {
    c.projection(at);
    c.projection(at + kProjectionBlockSize);
    at += 2 * kProjectionBlockSize;
  }
  c.arrow(at);
  at += kArrowBlockSize;
  // A radius dimension has a single arrow; every other dimension kind has two.
  if (kind != FeatureKind::kRadiusDim) {
    c.arrow(at);
    at += kArrowBlockSize;
  }
  c.textBlock(at);
}

}  // namespace

// Accepts values from 5e-15 up to just below 999999999999999.5: 1e-15 fails, 0.001 passes, and NaN
// fails both comparisons.
bool isPositive(double value) { return value >= 5e-15 && value < 999999999999999.5; }

void checkFeature(const Feature& f, const TableSet& tables, bool insideCompositeCurve) {
  const Checker c(f, tables);
  switch (f.kind) {
    case FeatureKind::kDrawingSheet:
      if (f.string(0).empty()) c.fail(0, "the drawing needs a name");
      // A code passes if paperSizeOf knows it or if it is kFreeSheet; the width and height at 3
      // and 4 are checked only for a free sheet, and index 2 only for the other sizes.
      if (!paperSizeOf(static_cast<int>(f.integer(1))) && f.integer(1) != kFreeSheet) {
        c.fail(1, "must be 0 to 4 (A0 to A4) or 9 (free), found " + std::to_string(f.integer(1)));
      }
      if (f.integer(1) == kFreeSheet) {
        if (f.integer(3) <= 0) c.fail(3, "a free sheet needs a width above 0");
        if (f.integer(4) <= 0) c.fail(4, "a free sheet needs a height above 0");
      } else {
        c.oneOf(2, 0, 1);
      }
      return;
    case FeatureKind::kSfigOrg:
      if (f.string(0).empty()) c.fail(0, "a sub-figure needs a name");
      c.oneOf(1, 1, 4);
      return;
    case FeatureKind::kCompositeCurveOrg:
      c.colour(0);
      c.lineType(1);
      c.width(2);
      c.oneOf(3, 0, 1);
      return;
    case FeatureKind::kPointMarker:
      c.layer(0);
      c.colour(1);
      c.oneOf(4, 1, 7);
      c.angle(5);
      c.positive(6);
      return;
    case FeatureKind::kLine:
      c.lineAttributes();
      c.apart(4, 6, "the line");
      return;
    case FeatureKind::kPolyline: {
      // Inside a composite curve, the attributes are not checked here.
      if (!insideCompositeCurve) c.lineAttributes();
      c.points(4, 5, 2);
      const auto& x = f.reals(5);
      const auto& y = f.reals(6);
      // Counts vertices that differ from the one before by at least kLengthTolerance.
      // (0,0),(0,0),(1,0) gives 2 and passes, while (0,0),(0,0) gives 1 and fails. Only neighbours
      // are compared, so (0,0),(1,0),(0,0) gives 3.
      std::size_t distinct = x.empty() ? 0 : 1;
      for (std::size_t k = 1; k < x.size(); ++k) {
        if (std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]) >= kLengthTolerance) ++distinct;
      }
      if (distinct < 2) c.fail(5, "the polyline has fewer than two distinct vertices");
      return;
    }
    case FeatureKind::kCircle:
      c.lineAttributes();
      c.positive(6);
      return;
    case FeatureKind::kArc:
      if (!insideCompositeCurve) c.lineAttributes();
      c.positive(6);
      c.oneOf(7, 0, 1);
      c.angle(8);
      c.angle(9);
      // Angles 0 and 360 differ by 360 here, so such an arc passes.
      if (std::fabs(c.real(8) - c.real(9)) < kAngleTolerance) c.fail(9, "must differ from start_angle");
      return;
    case FeatureKind::kEllipse:
      c.lineAttributes();
      c.positive(6);
      c.positive(7);
      c.angle(8);
      return;
    case FeatureKind::kEllipseArc:
      if (!insideCompositeCurve) c.lineAttributes();
      c.positive(6);
      c.positive(7);
      c.oneOf(8, 0, 1);
      c.angle(9);
      c.angle(10);
      c.angle(11);
      if (std::fabs(c.real(10) - c.real(11)) < kAngleTolerance) c.fail(11, "must differ from start_angle");
      return;
    case FeatureKind::kTextString:
      c.layer(0);
      c.colour(1);
      c.textFont(2);
      c.textFields(4);
      return;
    case FeatureKind::kSpline:
      if (!insideCompositeCurve) c.lineAttributes();
      c.oneOf(4, 0, 1);
      // The spline's count is at 5 and its x and y lists are at 6 and 7, with at least four
      // points.
      c.points(5, 6, 4);
      return;
    case FeatureKind::kClothoid:
      c.lineAttributes();
      c.positive(6);
      c.oneOf(7, 0, 1);
      c.angle(8);
      c.nonNegative(9);
      c.nonNegative(10);
      // The start and end lengths must differ by at least kLengthTolerance.
      if (std::fabs(c.real(10) - c.real(9)) < kLengthTolerance) c.fail(10, "must differ from start_length");
      return;
    case FeatureKind::kSfigLocate:
      c.layer(0);
      if (f.string(1).empty()) c.fail(1, "names no sub-figure");
      c.angle(4);
      c.positive(5);
      c.positive(6);
      return;
    case FeatureKind::kExternallyDefinedSymbol:
      c.layer(0);
      c.oneOf(1, 0, 1);
      // The colour code is checked only when the flag at 1 is 1.
      if (f.integer(1) == 1) c.colour(2);
      c.angle(6);
      c.positive(7);
      return;
    case FeatureKind::kLinearDim:
    case FeatureKind::kCurveDim:
    case FeatureKind::kAngularDim:
    case FeatureKind::kRadiusDim:
    case FeatureKind::kDiameterDim:
      checkDimension(c, f.kind);
      return;
    case FeatureKind::kLabel:
      c.lineAttributes();
      c.points(4, 5, 2);
      c.oneOf(7, 1, 11);
      c.positive(8);
      c.textBlock(9);
      return;
    case FeatureKind::kBalloon:
      c.lineAttributes();
      c.points(4, 5, 2);
      c.positive(9);
      c.oneOf(10, 1, 11);
      c.positive(11);
      c.textBlock(12);
      return;
    case FeatureKind::kExternallyDefinedHatch:
      c.layer(0);
      c.boundaries(2);
      return;
    case FeatureKind::kFillAreaStyleColour:
      c.layer(0);
      c.colour(1);
      c.boundaries(2);
      return;
    case FeatureKind::kFillAreaStyleHatching: {
      c.layer(0);
      c.oneOf(1, 1, 4);
      // The count is held to 1 to 4 before it sizes the loop. Each hatch line is a list of reals
      // at 2 + k whose first three entries are codes, truncated toward zero by the cast, so 3.9 is
      // taken as 3.
      const std::size_t lines = static_cast<std::size_t>(f.integer(1));
      for (std::size_t k = 0; k < lines; ++k) {
        const auto& line = f.reals(2 + k);
        const auto code = [&](std::size_t i) { return static_cast<std::int64_t>(line[i]); };
        if (!tables.hasColour(code(0))) c.fail(2 + k, "no colour has code " + std::to_string(code(0)));
        if (!tables.hasLineType(code(1))) c.fail(2 + k, "no line type has code " + std::to_string(code(1)));
        if (!tables.hasWidth(code(2))) c.fail(2 + k, "no width has code " + std::to_string(code(2)));
        if (!isPositive(line[5])) c.fail(2 + k, "the spacing must be greater than 0");
        if (!(line[6] >= 0 && line[6] <= 360)) c.fail(2 + k, "the angle must be from 0 to 360");
      }
      // The boundaries follow the hatch lines: with 2 lines, out_id is at 4, the number at 5 and
      // the ids at 6.
      c.boundaries(2 + lines);
      return;
    }
    case FeatureKind::kFillAreaStyleTiles:
      c.layer(0);
      c.colour(2);
      c.positive(5);
      c.angle(6);
      c.positive(7);
      c.angle(8);
      c.positive(9);
      c.positive(10);
      c.angle(11);
      c.boundaries(12);
      return;
    case FeatureKind::kDrawingAttribute:
      c.oneOf(8, 1, 12);
      c.oneOf(9, 1, 31);
      return;
    default:
      return;  // table features: TableSet::add
  }
}

}  // namespace cad::sfc
