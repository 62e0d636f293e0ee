// alignment_import: draws the alignments of a LandXML file into a drawing.
#include "alignment_import/alignment_import_program.h"
#include "common/app/program_runner.h"

int main(int argc, char** argv) {
  return cad::runProgram(alignment_import::kProgram, alignment_import::AlignmentImportMain, argc,
                         argv);
}
