// libFuzzer target of the DXF reader: any bytes give a drawing or a DrawingFileError,
// never a crash; a drawing read is written again, to reach the writer too. Inputs
// starting with 0xFF move the file's handles across the whole range (dxf_fuzz_input.h).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/files/dxf/dxf_reader.h"
#include "common/files/dxf/dxf_writer.h"
#include "fuzz/dxf_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const cad::Drawing drawing =
        cad::readDxf(cad::fuzz::dxfFuzzInput(std::string_view(reinterpret_cast<const char*>(data), size)),
                     "fuzz.dxf", nullptr);
    std::ostringstream out;
    cad::writeDxf(drawing, out);
  } catch (const cad::DrawingFileError&) {
    // a clear error is a correct answer to a bad file
  }
  return 0;
}
