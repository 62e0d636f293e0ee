// Fuzz target of the drawing reader: any input either reads or is refused with a
// DrawingFileError, and a drawing that reads is written, read back and written again
// to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "common/files/native/drawing_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  cad::Drawing drawing;
  try {
    drawing = cad::readDrawing(in, "fuzz.json");
  } catch (const cad::DrawingFileError&) {
    return 0;
  }
  std::ostringstream first;
  cad::writeDrawing(drawing, first);
  std::istringstream again(first.str());
  std::ostringstream second;
  cad::writeDrawing(cad::readDrawing(again, "written.json"), second);
  if (first.str() != second.str()) std::abort();
  return 0;
}
