/*
 * Each schedule layer is chosen by standard slot and name pattern, with the layer current at the
 * call as the shared fallback.
 */
#include "bar_schedule/schedule_layers.h"

#include "common/host/interaction.h"

namespace morvik {

ScheduleLayers ResolveScheduleLayers(cad::Document& doc) {
  std::int32_t current = 0;
  doc.getsysmodallayer(current);
  return {cad::chooseStandardLayer(doc, 6000, "*D-MTR*", current),
          cad::chooseStandardLayer(doc, 6010, "*D-MTR-FRAM*", current),
          cad::chooseStandardLayer(doc, 6510, "*D-MTR-TXT*", current)};
}

}  // namespace morvik
