// brenlow: draws rebar leader arrows along a picked virtual line.
#include "common/app/program_runner.h"
#include "leader_lines/leader_line_command.h"

int main(int argc, char** argv) {
  return cad::runProgram(brenlow::kProgram, brenlow::BrenlowMain, argc, argv);
}
