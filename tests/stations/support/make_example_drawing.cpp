// Writes the example alignment drawing of the station marking tool:
//   make_station_example examples/stations/alignment.json
#include <iostream>

#include "common/files/drawing_file.h"
#include "tests/stations/support/example_alignment.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_station_example OUT.json\n";
    return 2;
  }
  cad::writeDrawingFileAtomically(sokuten::testing::MakeExampleAlignment().drawing, argv[1]);
  return 0;
}
