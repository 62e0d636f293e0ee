// Alignments in LandXML 1.2: written as <Alignments> of <Alignment> with their
// <CoordGeom> of <Line>, <Curve> and clothoid <Spiral>; read back from any LandXML
// file, every element that cannot be drawn named in a problem.
//
// Coordinates are metres in LandXML's order "northing easting": the drawing's +y axis
// is north and its +x axis east, so a point (x, y) is written "y x".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/alignment/alignment_model.h"

namespace cad {

// The date ("2024-05-01") and time ("13:45:00") the file says it was made.
struct LandXmlStamp {
  std::string date;
  std::string time;
};

// The local date and time now.
LandXmlStamp landXmlStampNow();

// The whole file: <LandXML version="1.2"> with metric units and the alignments, each
// with its name, length and start station (and its desc and state when it has them),
// each element with its own start station.
// Numbers are written with 6 decimals, infinite radii as "INF".
std::string writeLandXml(const std::vector<Alignment>& alignments, const LandXmlStamp& stamp);

struct LandXmlReading {
  std::vector<Alignment> alignments;
  // In Japanese, one per fault, naming the alignment and the element: the file is not
  // XML, has no alignment, uses units other than metric ones, or holds an element that
  // cannot be drawn (another spiral type, a spiral between two radii, an element kind
  // other than Line, Curve and Spiral) or whose numbers do not fit together.
  std::vector<std::string> problems;
};

// Reads every <Alignment> of the file, in metres whatever metric unit it uses.
// Points may be given inline or by reference to a <CgPoint>.
LandXmlReading readLandXml(std::string_view text);

}  // namespace cad
