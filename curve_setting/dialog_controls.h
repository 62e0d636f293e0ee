// Small helpers for building Torvane's dialogs.
#pragma once

#include <initializer_list>
#include <string>

#include "common/forms/form.h"

namespace torvane {

// A label followed by its text box, both in `frame` (empty: on the form).
cad::Control& AddLabelledBox(cad::Form& form, const std::string& label, const std::string& caption,
                             const std::string& box, const std::string& frame = {});

// A check box, ticked or not at start.
cad::Control& AddCheckBox(cad::Form& form, const std::string& name, const std::string& caption,
                          bool ticked, const std::string& frame = {});

// Ticking the check box enables `controls`, clearing it disables them; they start as
// the box stands.
void EnableWithCheckBox(cad::Form& form, const std::string& check,
                        std::initializer_list<const char*> controls);

bool Ticked(const cad::Form& form, const std::string& check);

}  // namespace torvane
