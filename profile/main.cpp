// dunmark: draws a longitudinal ground profile from contour lines crossed by a measuring line.
#include "common/app/program_runner.h"
#include "profile/dunmark_program.h"

int main(int argc, char** argv) {
  return cad::runProgram(dunmark::kProgram, dunmark::DunmarkMain, argc, argv);
}
