// sokuten: marks stations and special points along a picked road alignment.
#include "common/app/program_runner.h"
#include "stations/sokuten_program.h"

int main(int argc, char** argv) {
  return cad::runProgram(sokuten::kProgram, sokuten::SokutenMain, argc, argv);
}
