// Writing the drawing as an SFC file (SXF Ver.3.1 level 2 feature comments): one sheet,
// the drawing's geometry in real-size millimetres in one sub-drawing per scale placed
// on it, table features first. A drawing read from SFC is written back with what it
// carried (sfc_content.h): what the program left alone as the file had it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/drawing.h"

namespace cad {

// The paper: A0 to A4 laid landscape (type 0 to 4), or a free size (type 9), in mm.
struct SfcSheet {
  int type = 1;
  double width = 841, height = 594;
  friend bool operator==(const SfcSheet&, const SfcSheet&) = default;
};

// The sheet of --sfc-sheet: "A0" to "A4" or "FREE:WxH" (whole millimetres above 0);
// nothing for any other text.
std::optional<SfcSheet> sfcSheetOf(std::string_view text);

struct SfcWriteOptions {
  // Nothing: the sheet the drawing was read with, else the smallest A size (landscape)
  // that holds the drawing at its scale, A0 when none does.
  std::optional<SfcSheet> sheet;
  std::string fileName;   // the file's name as the header gives it
  std::string timeStamp;  // as the header gives it; empty for the time of writing
};

// Writes the drawing. A text that CP932 cannot hold or that is longer than an SFC
// string, more than 256 layers, and any other fault of a feature throw
// DrawingFileError "line N: <feature> (entity H): <parameter>: <what>".
void writeSfc(const Drawing& drawing, std::ostream& out, const SfcWriteOptions& options = {});

// What an SFC file does not keep of the drawing, one line per kind with its count
// ("group attributes: 3 groups (the bar record among them)"); empty when it keeps
// everything. Content another format carried is told by the file layer.
std::vector<std::string> sfcLosses(const Drawing& drawing);

}  // namespace cad
