// The picked alignment as a LandXML exchange file: one <Alignment> whose elements run
// in walking order, each starting at the chainage the stations are marked from.
#pragma once

#include <string>

#include "common/alignment/alignment_model.h"
#include "common/files/landxml/landxml_alignment.h"
#include "common/records/alignment_name.h"
#include "stations/alignment.h"

namespace sokuten {

// The program's option that asks for the LandXML file.
inline constexpr const char* kLandXmlOption = "--landxml";

// The name the alignment carries in the file when the drawing names it nowhere (no
// alignment name record at its start, or one with an empty name).
inline constexpr const char* kLandXmlAlignmentName = "線形";

// The alignment in metres: each line from its entry to its exit point, each arc with
// the rotation it is walked in, each clothoid as a spiral from or into its origin (the
// point where its radius is infinite), placed as the station walk places its points.
// `startChainage` (drawing units) is the chainage of the alignment's start point; the
// element starts follow from it by `ElementStartChainages`. `naming`: the name, desc
// and state the drawing's alignment name record gives the alignment.
cad::Alignment ExchangeAlignment(const Alignment& alignment, double startChainage,
                                 const cad::AlignmentNaming& naming = {});

// The whole LandXML 1.2 file of the alignment, stamped with `stamp`.
std::string LandXmlFile(const Alignment& alignment, double startChainage,
                        const cad::LandXmlStamp& stamp, const cad::AlignmentNaming& naming = {});

}  // namespace sokuten
