/*
 * Builds the first dialog on form1 without a control box and sends 次へ on to form2 for the simple
 * curve or form3 for the clothoid.
 */
#include "curve_setting/curve_type_dialog.h"

namespace torvane {

void BuildCurveTypeDialog(TorvaneRun& run) {
  cad::Form& f = run.forms.form1;
  f.controlBox = false;
  // Both options share the name Option1 and differ only by index; index 0 starts selected without
  // firing its handlers.
  f.add(cad::ControlKind::OptionButton, "Option1", kSimpleCurveOption, 0).setValueQuietly(1);
  f.add(cad::ControlKind::OptionButton, "Option1", kClothoidCurveOption, 1);
  f.add(cad::ControlKind::CommandButton, "Command1", "次へ").onClick = [&run] {
    run.forms.form1.hide();
    // Index 0 selected means the simple curve.
    if (run.forms.form1("Option1", 0).value() == 1) {
      run.forms.form2.show();
    } else {
      run.forms.form3.show();
    }
  };
}

}  // namespace torvane
