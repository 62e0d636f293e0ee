// One entity feature and one shape of the drawing, both ways: which features the
// drawing models (lines, polylines, circles, arcs, texts, splines, clothoids, linear
// and arc-length dimensions, point markers, arrows as labels) and what each becomes.
#pragma once

#include <optional>
#include <string>

#include "common/drawing/drawing.h"
#include "common/files/sfc/sfc_features.h"
#include "common/files/sfc/sfc_geometry.h"
#include "common/files/sfc/sfc_tables.h"

namespace cad::sfc {

// An entity feature as the drawing models it: a shape, or a clothoid (a group and its
// polyline). Texts come as scalable texts in the feature's own units; the reader
// makes them fixed texts at the drawing's scale.
struct ReadEntity {
  std::int64_t layerCode = 0;
  Pen pen;
  std::optional<Shape> shape;
  std::optional<ClothoidFeature> clothoid;
};

// Nothing for a feature the drawing does not model (it is carried as it stands).
std::optional<ReadEntity> modelOf(const Feature& feature, const TableSet& tables);

// The codes a shape is written with.
struct WriteCodes {
  std::int64_t layer = 1, colour = 1, type = 1, width = 1, font = 1;
};

// What sizes texts, dimension texts and arrows: the drawing's scale s and its modal
// dimension text height.
struct WriteScale {
  const Drawing* drawing = nullptr;
  double scale = 1;
};

// Why SFC cannot hold the shape as it stands (a line without length, an arrow without
// length, a dimension whose dimension line has none, a circle without radius ...):
// the kind of loss as the warning before saving names it; nothing when it can.
std::optional<std::string> unwritable(const Shape& shape, double scale);

// The feature of a shape that is not a group (unwritable(shape) being nothing), into
// `into` (its room reused) or returned.
void featureOf(const Shape& shape, const WriteCodes& codes, const WriteScale& scale, Feature& into);
Feature featureOf(const Shape& shape, const WriteCodes& codes, const WriteScale& scale);

// Whether two features are written alike: the same integers and strings, reals that
// print alike (six decimals, or fifteen significant digits for angles and ratios).
bool sameValues(const Feature& a, const Feature& b);

// The clothoid feature of a clothoid group.
Feature clothoidFeatureOf(const ClothoidFeature& clothoid, const WriteCodes& codes);

}  // namespace cad::sfc
