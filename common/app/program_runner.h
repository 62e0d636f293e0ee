// The command line shared by all programs: open the drawing, choose the user side,
// run the program, write the transcript, save the drawing and its picture.
#pragma once

#include "common/app/session.h"

namespace cad {

// Returns the process exit status (see ExitStatus).
int runProgram(const ProgramInfo& info, const ProgramBody& body, int argc, const char* const* argv);

}  // namespace cad
