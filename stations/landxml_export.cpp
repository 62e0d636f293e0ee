/*
 * Converts the picked alignment into the exchange model and writes it as LandXML. Each element's
 * start chainage is taken from ElementStartChainages, divided from drawing units into metres, and
 * passed with the element's walked geometry to an AlignmentBuilder. The builder produces the one
 * alignment that writeLandXml writes.
 */
#include "stations/landxml_export.h"

#include <cmath>
#include <vector>

#include "common/drawing/units.h"

namespace sokuten {

cad::Alignment ExchangeAlignment(const Alignment& alignment, double startChainage,
                                 const cad::AlignmentNaming& naming) {
  // Read at index i for element i, so it is indexed from 1 like the alignment.
  const std::vector<double> starts = ElementStartChainages(alignment, startChainage);
  cad::AlignmentBuilder builder(naming.name.empty() ? kLandXmlAlignmentName : naming.name,
                                cad::kUnitsPerMetre);
  for (int i = 1; i <= alignment.count(); ++i) {
    const AlignmentElement& e = alignment[i];
    const double station = starts[static_cast<std::size_t>(i)] / cad::kUnitsPerMetre;
    switch (e.kind) {
      case ElementKind::kLine:
        builder.addLine(EntryPoint(e), ExitPoint(e), station);
        break;
      case ElementKind::kArc:
        // The rotation flag is true exactly when the arc is walked in its stored direction, that
        // is, not reversed.
        builder.addArc({e.centreX, e.centreY}, e.radius, EntryPoint(e), ExitPoint(e), !e.reversed,
                       station);
        break;
      case ElementKind::kClothoid:
        builder.addClothoid({e.x1, e.y1}, e.direction, std::fabs(e.parameterA), e.length,
                            e.turnsLeft, !e.reversed, station);
        break;
      case ElementKind::kNone:
        break;  // never in a picked alignment
    }
  }
  cad::Alignment exchanged = builder.build();
  // The name goes into the builder, while desc and state are set on the built result.
  exchanged.description = naming.description;
  exchanged.state = naming.state;
  return exchanged;
}

std::string LandXmlFile(const Alignment& alignment, double startChainage,
                        const cad::LandXmlStamp& stamp, const cad::AlignmentNaming& naming) {
  return cad::writeLandXml({ExchangeAlignment(alignment, startChainage, naming)}, stamp);
}

}  // namespace sokuten
