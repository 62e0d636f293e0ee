/*
 * Builds the SIMA text in UTF-8 and checks the title and every label as it goes. The finished text
 * is converted to CP932 only when nothing was refused; otherwise the refused texts are returned
 * for SimaRefusalMessage, which names at most twenty of them and counts the rest.
 */
#include "stations/sima_file.h"

#include "common/files/dxf/dxf_code_page.h"

namespace sokuten {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A listed text of the message, at most this many; the rest are counted.
constexpr std::size_t kMostNamed = 20;

}  // namespace

bool FitsSimaField(const std::string& text) {
  // Commas and line breaks are tested first because CP932 can encode them, yet they would split
  // the record.
  if (text.find_first_of(",\r\n") != std::string::npos) return false;
  try {
    cad::dxf::fromUtf8(text, cad::dxf::kCp932);
    return true;
  } catch (const cad::dxf::ConversionError&) {
    return false;
  }
}

std::variant<std::string, SimaRefusal> SimaFile(const CoordinateList& list,
                                                const std::string& title) {
  SimaRefusal refusal;
  if (!FitsSimaField(title)) refusal.texts.push_back(title);
  std::string text = "G00,01," + title + "," + kLineEnd + "Z00,座標データ," + kLineEnd + "A00," +
                     kLineEnd;
  int number = 0;
  for (const CoordinateRow* row : list.walkingOrder()) {
    if (!FitsSimaField(row->label)) refusal.texts.push_back(row->label);
    // The northing (drawing y) comes before the easting (drawing x), and the empty field before
    // the last comma is the height.
    text += "A01," + std::to_string(++number) + "," + row->label + "," + MetresText(row->point.y) +
            "," + MetresText(row->point.x) + ",," + kLineEnd;
  }
  text += std::string("A99,") + kLineEnd;
  if (!refusal.texts.empty()) return refusal;
  return cad::dxf::fromUtf8(text, cad::dxf::kCp932);
}

std::string SimaRefusalMessage(const SimaRefusal& refusal) {
  std::string message =
      "次の名前には SIMA ファイルに書けない文字（シフトJIS（CP932）にない文字、カンマ、改行）が"
      "あるため、図面もファイルも保存せずに終了します。";
  for (std::size_t i = 0; i < refusal.texts.size() && i < kMostNamed; ++i) {
    message += "\n「" + refusal.texts[i] + "」";
  }
  if (refusal.texts.size() > kMostNamed) {
    message += "\nほか " + std::to_string(refusal.texts.size() - kMostNamed) + " 件";
  }
  return message;
}

}  // namespace sokuten
