// quellin: draws clothoids and egg-shaped clothoid pieces from typed parameters.
#include "clothoid/quellin_program.h"
#include "common/app/program_runner.h"

int main(int argc, char** argv) {
  return cad::runProgram(quellin::kProgram, quellin::QuellinMain, argc, argv);
}
