/*
 * Both sorts show form4 around the work and hide it once the order text is set; the specified
 * order is given the count of detected marks.
 */
#include "bar_schedule/sort_commands.h"

namespace morvik {

void SortAlphabetical(MorvikRun& run) {
  run.forms.form4.show();
  OrderAlphabetically(run.records);
  run.orderText = kAlphabeticalOrderText;
  run.forms.form4.hide();
}

void SortBySpecifiedOrder(MorvikRun& run) {
  run.forms.form4.show();
  const std::size_t m = run.detectedSymbols.size();
  OrderBySpecifiedOrder(run.records, run.drawingOrder, m);
  run.orderText = SpecifiedOrderText(run.drawingOrder, m);
  run.forms.form4.hide();
}

}  // namespace morvik
