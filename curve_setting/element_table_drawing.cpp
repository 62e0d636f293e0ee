/*
 * Draws the element table: it sets the text size and pen style, asks for the table's corner, lays
 * out the grid from the values on the layer's paper scale, then adds every grid line in cyan and
 * every text in yellow.
 */
#include "curve_setting/element_table_drawing.h"

#include "common/host/interaction.h"
#include "curve_setting/element_text_size.h"
#include "curve_setting/table_position.h"

namespace torvane {

void DrawElementTable(TorvaneRun& run, const TableValues& values, cad::Point centre) {
  cad::Document& doc = run.host.doc;
  const double s = cad::LayerPaperScale(doc);
  SetElementTextSize(doc, s);
  doc.setmodalpenstyle(0);
  // The picked point becomes the grid's top-left corner; on Cancel the curve centre takes that
  // place.
  const cad::Point topLeft = PickTablePosition(doc, run.user, centre);
  const ElementTable table = LayOutElementTable(values, topLeft, s);
  doc.setmodalpencolor(0, 255, 255);
  doc.setmodalpenwidth(2);
  for (const TableLine& line : table.lines) {
    doc.addline(line.from.x, line.from.y, line.to.x, line.to.y);
  }
  doc.setmodalpencolor(255, 255, 0);
  doc.setmodalpenwidth(2);
  for (const TableText& text : table.texts) doc.addscalabletext(text.text, text.at.x, text.at.y, 0, 4);
}

}  // namespace torvane
