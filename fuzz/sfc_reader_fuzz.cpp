// libFuzzer target of the SFC reader: any bytes give a drawing or a DrawingFileError,
// never a crash; a drawing read is written again, as it came (with what it carries)
// and as a drawing of its own, to reach the writer too.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "common/files/sfc/sfc_reader.h"
#include "common/files/sfc/sfc_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    cad::Drawing drawing = cad::readSfc(std::string(reinterpret_cast<const char*>(data), size), "fuzz.sfc", nullptr);
    cad::SfcWriteOptions options;
    options.timeStamp = "2024-3-7T9:5:0";
    for (int pass = 0; pass < 2; ++pass) {
      try {
        std::ostringstream out;
        cad::writeSfc(drawing, out, options);
      } catch (const cad::DrawingFileError&) {
        // a drawing an SFC file cannot hold (a text too long once read back) is told
      }
      drawing.foreign = nullptr;
    }
  } catch (const cad::DrawingFileError&) {
    // a clear error is a correct answer to a bad file
  }
  return 0;
}
