/*
 * Chooses a drawing file's format and words what saving in a format would lose. Reading trusts
 * content first: the DXF and SFC sniffers, then a JSON brace or bracket after an optional byte
 * order mark and whitespace. Only then does it fall back to the extension. Writing goes by the
 * extension alone. lossesOf compares the format named by the drawing's foreign content with the
 * target format and, for SFC, adds what sfcLosses lists.
 */
#include "common/files/drawing_format.h"

#include "common/files/dxf/dxf_reader.h"
#include "common/files/sfc/sfc_reader.h"

namespace cad {

namespace {

std::string lowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) {
    // Only ASCII letters are lowered, so the result does not depend on locale: ".DXF" becomes
    // ".dxf".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return extension;
}

DrawingFormat formatByName(const std::filesystem::path& path) {
  const std::string extension = lowerExtension(path);
  if (extension == ".dxf") return DrawingFormat::kDxf;
  if (extension == ".sfc") return DrawingFormat::kSfc;
  // Any other extension, or none, means the native JSON format.
  return DrawingFormat::kNative;
}

// The name the carried content of a format gives itself (ForeignContent::format).
const char* contentName(DrawingFormat format) {
  // These names are compared with ForeignContent::format() in lossesOf, so they must spell the
  // format as the content does.
  switch (format) {
    case DrawingFormat::kDxf: return "DXF";
    case DrawingFormat::kSfc: return "SFC";
    default: return "native";
  }
}

const char* fileName(DrawingFormat format) {
  switch (format) {
    case DrawingFormat::kDxf: return "the DXF file";
    case DrawingFormat::kSfc: return "the SFC file";
    default: return "the native drawing file";
  }
}

}  // namespace

DrawingFormat formatForWriting(const std::filesystem::path& path) { return formatByName(path); }

DrawingFormat formatForReading(std::string_view start, const std::filesystem::path& path) {
  if (looksLikeDxf(start)) return DrawingFormat::kDxf;
  if (looksLikeSfc(start)) return DrawingFormat::kSfc;
  // Skips a UTF-8 byte order mark, then whitespace, before looking for the JSON opening.
  std::size_t i = start.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < start.size() && (start[i] == ' ' || start[i] == '\t' || start[i] == '\r' || start[i] == '\n')) ++i;
  if (i < start.size() && (start[i] == '{' || start[i] == '[')) return DrawingFormat::kNative;
  // Content that fits no format, including a short or empty start, falls back to the name.
  return formatByName(path);
}

std::vector<std::string> lossesOf(const Drawing& drawing, DrawingFormat format,
                                  const std::filesystem::path& path) {
  std::vector<std::string> losses;
  if (drawing.foreign != nullptr) {
    const std::string kept = drawing.foreign->format();
    const std::vector<std::string> parts = drawing.foreign->summary();
    // No warning when saving in the format the content came from, or when the content lists
    // nothing.
    if (kept != contentName(format) && !parts.empty()) {
      std::string list;
      for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
      std::string extension = kept;
      // Lowers the content's own name to suggest an extension: "DXF" becomes "save as .dxf".
      for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      losses.push_back(path.string() + ": " + fileName(format) + " does not keep what the " + kept +
                       " drawing held beyond the suite's entities: " + list + "; save as ." + extension +
                       " to keep them");
    }
  }
  // SFC adds its own list, so an SFC target can get two messages.
  if (format == DrawingFormat::kSfc) {
    const std::vector<std::string> parts = sfcLosses(drawing);
    if (!parts.empty()) {
      std::string list;
      for (const std::string& part : parts) list += (list.empty() ? "" : ", ") + part;
      losses.push_back(path.string() + ": the SFC file does not keep " + list);
    }
  }
  return losses;
}

}  // namespace cad
