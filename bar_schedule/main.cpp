// morvik: draws the bar schedule of the bar groups selected in a drawing.
#include "bar_schedule/morvik_program.h"
#include "common/app/program_runner.h"

int main(int argc, char** argv) {
  return cad::runProgram(morvik::kProgram, morvik::MorvikMain, argc, argv);
}
