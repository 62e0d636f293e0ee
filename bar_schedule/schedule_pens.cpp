/*
 * Sets the document's modal pen or fixed text size; a caller picks one of these before drawing
 * lines or texts of that kind.
 */
#include "bar_schedule/schedule_pens.h"

namespace morvik {

void setline(cad::Document& doc) {
  doc.setmodalpenwidth(2);
  doc.setmodalpenstyle(0);
  doc.setmodalpencolor(0, 255, 255);
}

void setoutline(cad::Document& doc) {
  doc.setmodalpenwidth(3);
  doc.setmodalpenstyle(0);
  doc.setmodalpencolor(255, 255, 255);
}

void settext(cad::Document& doc) {
  doc.setmodalpenwidth(2);
  doc.setmodalpenstyle(0);
  doc.setmodalpencolor(0, 255, 0);
}

void SetTextSize(cad::Document& doc, TextSize size) {
  switch (size) {
    // The switch has a case for every TextSize, so each size sets a text size.
    case TextSize::Title: doc.setmodalfixedtextsize(7, 7, 2, 0); return;
    case TextSize::Normal: doc.setmodalfixedtextsize(3.5, 3.5, 0, 0); return;
    case TextSize::Small: doc.setmodalfixedtextsize(2.5, 2.5, 0, 0); return;
  }
}

}  // namespace morvik
