#include "common/files/drawing_format.h"

#include "common/files/dxf/dxf_reader.h"

namespace cad {

namespace {

bool hasDxfExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return extension == ".dxf";
}

}  // namespace

DrawingFormat formatForWriting(const std::filesystem::path& path) {
  return hasDxfExtension(path) ? DrawingFormat::kDxf : DrawingFormat::kNative;
}

DrawingFormat formatForReading(std::string_view start, const std::filesystem::path& path) {
  if (looksLikeDxf(start)) return DrawingFormat::kDxf;
  std::size_t i = start.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < start.size() && (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n')) ++i;
  if (i < start.size() && (start[i] == '{' || start[i] == '[')) return DrawingFormat::kNative;
  return hasDxfExtension(path) ? DrawingFormat::kDxf : DrawingFormat::kNative;
}

std::vector<std::string> lossesOf(const Drawing& drawing, DrawingFormat format,
                                  const std::filesystem::path& path) {
  if (drawing.foreign == nullptr) return {};
  const std::string kept = drawing.foreign->format();
  if ((format == DrawingFormat::kDxf) == (kept == "DXF")) return {};
  const std::vector<std::string> parts = drawing.foreign->summary();
  if (parts.empty()) return {};
  std::string list;
  for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
  return {path.string() + ": the native drawing file does not keep what the " + kept +
          " drawing held beyond the suite's entities: " + list + "; save as .dxf to keep them"};
}

}  // namespace cad
