// pellick: bar-bending drawings and the bar record on each bar group.
#include "bar_bending/pellick_program.h"
#include "common/app/program_runner.h"

int main(int argc, char** argv) {
  return cad::runProgram(pellick::kProgram, pellick::PellickMain, argc, argv);
}
