// Where the descriptions of the format disagree or say nothing, the reading and
// writing here follow the reference library of the format's owners. Each choice lives
// in one place; this list says where (docs/sfc.md explains them):
// - yellow (code 5) is RGB 255,252,0: kPreDefinedColours (sfc_codes.cpp);
// - hatch boundaries name composite curves by assembly code, counting every assembly
//   in file order: assemblyCodes (sfc_document.h);
// - externally_defined_hatch_feature has five parameters, its name among them, and
//   every feature exactly the count of its table: paramsOf (sfc_features.cpp),
//   readValues (sfc_params.cpp);
// - a sub-figure's ratios scale along its placed (rotated) axes: Placement
//   (sfc_geometry.h);
// - an arc of direction 1 runs clockwise from its start angle to its end angle:
//   arcOf (sfc_entities.cpp);
// - numbers are read in any decimal form, exponents too; the header's time stamp is
//   kept, never read;
// - table features are read wherever they stand and written first;
// - strings keep their backslashes; only the pair \' cannot be written;
// - drawing_attribute_feature is read, kept and written back.
// And where every description is silent:
// - the tolerances below;
// - the coordinates of a geodetic sub-drawing (flag 2) are taken as they stand;
// - a text's width bounds the whole string (its characters are not stretched to it);
// - the nominal sizes of markers and arrows: written with scale factor 1.
#pragma once

namespace cad::sfc {

// Two lengths (mm) closer than this are the same: a line this short has no length, a
// width this near a standard width is that width. Below what six decimals show.
inline constexpr double kLengthTolerance = 1e-6;
// Two angles (degrees) closer than this are the same (an arc's start and end).
inline constexpr double kAngleTolerance = 1e-12;

}  // namespace cad::sfc
