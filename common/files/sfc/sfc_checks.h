// The rules of each feature's values: ranges, counts that must agree, and codes that
// must be defined in the file's tables. Reading and writing check every feature by them.
#pragma once

#include "common/files/sfc/sfc_features.h"
#include "common/files/sfc/sfc_tables.h"

namespace cad::sfc {

// Throws FeatureFault (sfc_params.h) naming the first parameter that breaks a rule.
// Table features are checked as they are added to the tables (TableSet::add). Inside a
// composite curve the layer, colour, line type and width of arcs, elliptic arcs,
// polylines and splines are not checked: the composite curve's own apply.
void checkFeature(const Feature& feature, const TableSet& tables, bool insideCompositeCurve = false);

// "Must be positive" as the format bounds it: from 5e-15 up to below 1e15.
bool isPositive(double value);

}  // namespace cad::sfc
