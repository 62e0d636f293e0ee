/*
 * Converts the paper widths of kColumns into drawing units at `scale`. Right boundaries are
 * accumulated from `left`, and each column's text anchor and host alignment code are placed from
 * its alignment letter.
 */
#include "bar_schedule/column_layout.h"

namespace morvik {

ColumnLayout BuildColumnLayout(std::int32_t scale, double left) {
  ColumnLayout layout;
  layout.scale = scale;
  layout.x[0] = left;
  for (int k = 1; k <= kColumnCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Scale 100 and column 3 (25 paper mm) give a width of 2500.
    layout.width[i] = scale * kColumns[i].paperWidth;
    layout.x[i] = layout.x[i - 1] + layout.width[i];
    switch (kColumns[i].alignment) {
      case 'L':
        // Left and right anchors sit 3 paper mm inside their boundary. Any letter other than 'L'
        // or 'C' is treated as right-aligned.
        layout.anchor[i] = layout.x[i - 1] + 3.0 * scale;
        layout.code[i] = 0;
        break;
      case 'C':
        layout.anchor[i] = layout.x[i - 1] + layout.width[i] / 2.0;
        layout.code[i] = 1;
        break;
      default:
        layout.anchor[i] = layout.x[i] - 3.0 * scale;
        layout.code[i] = 2;
        break;
    }
  }
  return layout;
}

std::string_view ColumnHeader(int column, bool useSiWording) {
  const ColumnDefinition& definition = kColumns[static_cast<std::size_t>(column)];
  return useSiWording ? definition.siHeader : definition.traditionalHeader;
}

}  // namespace morvik
