// torvane: sets out a road curve between two drawn tangents.
#include "common/app/program_runner.h"
#include "curve_setting/torvane_program.h"

int main(int argc, char** argv) {
  return cad::runProgram(torvane::kProgram, torvane::TorvaneMain, argc, argv);
}
