/*
 * Samples a B-spline, rational when weights are given, by first rejecting inconsistent
 * definitions, then lifting each control point to homogeneous form (x·w, y·w, w) and running de
 * Boor's algorithm on each knot span. Each non-empty span adds evenly spaced samples plus its own
 * end. Later spans skip their first sample because it equals the previous span's end.
 */
#include "common/geometry/b_spline.h"

#include <cstddef>

namespace cad {

namespace {

// A control point premultiplied by its weight. Dividing by w only after blending gives the
// rational curve.
struct Weighted {
  double x = 0, y = 0, w = 1;
};

// de Boor's algorithm on homogeneous points, for t in [knots[span], knots[span + 1]).
Point evaluate(int degree, const std::vector<Weighted>& points, const std::vector<double>& knots,
               std::size_t span, double t) {
  const std::size_t p = static_cast<std::size_t>(degree);
  // Only the p + 1 control points span - p to span affect this span, so d is a local copy that the
  // triangle overwrites in place.
  std::vector<Weighted> d(points.begin() + static_cast<std::ptrdiff_t>(span - p),
                          points.begin() + static_cast<std::ptrdiff_t>(span + 1));
  for (std::size_t r = 1; r <= p; ++r) {
    // j runs downward so that d[j - 1] still holds the previous level's value when d[j] is
    // blended.
    for (std::size_t j = p; j >= r; --j) {
      const double left = knots[j + span - p];
      const double right = knots[j + 1 + span - r];
      // Repeated knots make right equal to left, and alpha 0 avoids the division by zero.
      const double alpha = right == left ? 0 : (t - left) / (right - left);
      d[j].x = (1 - alpha) * d[j - 1].x + alpha * d[j].x;
      d[j].y = (1 - alpha) * d[j - 1].y + alpha * d[j].y;
      d[j].w = (1 - alpha) * d[j - 1].w + alpha * d[j].w;
    }
  }
  return {d[p].x / d[p].w, d[p].y / d[p].w};
}

}  // namespace

std::optional<std::vector<Point>> sampleBSpline(int degree, const std::vector<Point>& controls,
                                                const std::vector<double>& knots,
                                                const std::vector<double>& weights,
                                                int samplesPerSpan) {
  const std::size_t n = controls.size();
  if (degree < 1 || n < static_cast<std::size_t>(degree) + 1 || samplesPerSpan < 1) {
    return std::nullopt;
  }
  const std::size_t p = static_cast<std::size_t>(degree);
  if (knots.size() != n + p + 1 || (!weights.empty() && weights.size() != n)) return std::nullopt;
  for (std::size_t i = 1; i < knots.size(); ++i) {
    if (knots[i] < knots[i - 1]) return std::nullopt;
  }
  std::vector<Weighted> homogeneous(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = weights.empty() ? 1.0 : weights[i];
    // !(w > 0) rejects NaN as well as zero and negative weights.
    if (!(w > 0)) return std::nullopt;
    homogeneous[i] = {controls[i].x * w, controls[i].y * w, w};
  }
  std::vector<Point> out;
  for (std::size_t span = p; span < n; ++span) {
    const double t0 = knots[span];
    const double t1 = knots[span + 1];
    // Repeated knots make empty spans, which add no points.
    if (t1 <= t0) continue;
    // After the first span, k starts at 1, because this span's start is the previous span's end,
    // which is already pushed.
    for (int k = out.empty() ? 0 : 1; k < samplesPerSpan; ++k) {
      out.push_back(evaluate(degree, homogeneous, knots, span, t0 + (t1 - t0) * k / samplesPerSpan));
    }
    // The span's end, from the limit of the same span (the next may start a new piece).
    out.push_back(evaluate(degree, homogeneous, knots, span, t1));
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace cad
