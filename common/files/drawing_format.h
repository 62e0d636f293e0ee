// The drawing file formats and how a file's format is chosen: by content for reading
// (a DXF or SFC file whatever its name), by the name's extension for writing (".dxf" is
// DXF, ".sfc" SFC, anything else the native JSON format).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/files/dxf/dxf_writer.h"
#include "common/files/sfc/sfc_writer.h"

namespace cad {

enum class DrawingFormat { kNative, kDxf, kSfc };

// Options of saving a drawing, and where the warnings about it go.
struct DrawingFileOptions {
  DxfWriteOptions dxf;
  // Told what the chosen format cannot keep of the drawing, before anything is saved.
  std::function<void(const std::string&)> warn;
  // The sheet of an SFC file; nothing for the sheet it was read with or the smallest
  // that holds it.
  std::optional<SfcSheet> sfcSheet;
};

// The format a file of this name is written in.
DrawingFormat formatForWriting(const std::filesystem::path& path);

// The format of a file that starts with these bytes, its name deciding only when its
// content does not.
DrawingFormat formatForReading(std::string_view start, const std::filesystem::path& path);

// What a file of `format` would not keep of the drawing (content of another format
// it was read from; for SFC also what SFC has no place for), one message naming the
// file; empty when it keeps everything.
std::vector<std::string> lossesOf(const Drawing& drawing, DrawingFormat format,
                                  const std::filesystem::path& path);

}  // namespace cad
