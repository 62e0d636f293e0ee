// The alignment name record: how an alignment's name, and the description and state an
// exchange file gives it, pass from the alignment import to the station tool through
// the drawing. The elements themselves (lines, arcs, clothoid groups) keep their own
// form; the name stands beside them:
// - a group whose only member is a fixed text of the name, horizontal, its bottom-right
//   corner (origin code 2) on the alignment's start point, so that it reads just
//   before the start;
// - the attributes "線形名", "線形説明" and "線形状態" in that order (the name, LandXML's
//   `desc` and `state`; empty texts when the file gives none).
// A reader finds the record of an alignment by its start point: the text's point.
#pragma once

#include <optional>
#include <string>

#include "common/geometry/figures.h"
#include "common/host/document.h"

namespace cad {

inline constexpr const char* kAlignmentAttrName = "線形名";
inline constexpr const char* kAlignmentAttrDescription = "線形説明";
inline constexpr const char* kAlignmentAttrState = "線形状態";

// The text's origin code: bottom-right.
inline constexpr std::int16_t kAlignmentNameOrigin = 2;

// A record's text farther than this (drawing units) from the start point names
// another alignment.
inline constexpr double kAlignmentNameTolerance = 1;

struct AlignmentNaming {
  std::string name;
  std::string description;  // LandXML's desc
  std::string state;        // LandXML's state ("proposed", "existing", ...)
  friend bool operator==(const AlignmentNaming&, const AlignmentNaming&) = default;
};

// Draws the name text at `start` (drawing units) with the modal pen, layer and fixed
// text size, packs it into a new group and writes the three attributes; the selection
// is cleared at the end. Nothing else may be selected before.
void writeAlignmentName(Document& doc, Point start, const AlignmentNaming& naming);

// The record whose text stands on `start`, looked for among the drawing's top-level
// groups that carry "線形名" (the first in drawing order when there are several);
// nullopt when there is none.
std::optional<AlignmentNaming> findAlignmentName(Document& doc, Point start);

}  // namespace cad
