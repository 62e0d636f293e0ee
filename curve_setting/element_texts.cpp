/*
 * Formats curve elements as text: IA as degrees-minutes-seconds, and lengths through the shared
 * number patterns, one of them padded to a fixed width.
 */
#include "curve_setting/element_texts.h"

#include <cstdint>

#include "common/numbers/number_format.h"
#include "common/numbers/rounding.h"

namespace torvane {

namespace {
constexpr std::size_t kPaddedWidth = 8;
}  // namespace

std::string DmsText(double degrees) {
  // Rounding the whole angle to seconds before splitting it keeps the carries right: 30.5° gives
  // 109800 s, which splits into 30, 30 and 0 and reads "30-30-00".
  const auto seconds = static_cast<std::int64_t>(cad::RoundToWhole(degrees * 3600));
  const std::int64_t d = seconds / 3600;
  const std::int64_t m = seconds % 3600 / 60;
  const std::int64_t s = seconds % 60;
  return std::to_string(d) + "-" + cad::formatPattern(static_cast<double>(m), "00") + "-" +
         cad::formatPattern(static_cast<double>(s), "00");
}

std::string PaddedMetres(double v) {
  const std::string text = cad::formatPattern(v, "###0.000");
  // A text of 8 or more characters is returned unpadded.
  if (text.size() >= kPaddedWidth) return text;
  return std::string(kPaddedWidth - text.size(), ' ') + text;
}

std::string TableMetres(double v) { return cad::formatPattern(v, "##0.000"); }

}  // namespace torvane
