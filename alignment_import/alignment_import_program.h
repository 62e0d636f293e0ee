// The LandXML import tool as the runner starts it: reads the file named by
// --landxml and draws its alignments, or names what cannot be drawn and draws nothing.
#pragma once

#include "common/app/session.h"

namespace alignment_import {

inline constexpr const char* kLandXmlOption = "--landxml";

inline const cad::ProgramInfo kProgram{
    "alignment_import",
    "線形読込",
    {{kLandXmlOption, "the LandXML file whose alignments are drawn", false}}};

// Ends the program in every case: normally after drawing, with status 1 after a
// message when there is no file, it cannot be read, or an element cannot be drawn.
void AlignmentImportMain(cad::ProgramContext& context);

}  // namespace alignment_import
