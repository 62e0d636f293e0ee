/*
 * Builds the text of BF2D records: each header field after its letter code, one "l…@w…@" pair per
 * leg, then "C" and the checksum taken over all that precedes it. It also checks field texts and
 * gives the default mandrel diameter.
 */
#include "bar_schedule/bvbs_record.h"

#include "common/numbers/number_format.h"
#include "common/numbers/rounding.h"

namespace morvik {

int BvbsChecksum(std::string_view text) {
  long sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  // sum % 32 lies in 0..31, so the result is always 65..96. A sum of 100 leaves 4 and gives 92.
  return 96 - static_cast<int>(sum % 32);
}

std::string BvbsRecord(const BvbsHeader& header, const std::vector<BarLeg>& legs) {
  std::string record = "BF2D@Hj" + header.project + "@r" + header.drawing + "@i" + header.index +
                       "@p" + header.mark + "@l" + std::to_string(header.length) + "@n" +
                       std::to_string(header.count) + "@e" + cad::formatGeneral(header.mass) +
                       "@d" + std::to_string(header.diameter) + "@g" + header.grade + "@s" +
                       std::to_string(header.mandrel) + "@v@G";
  for (const BarLeg& leg : legs) {
    record += "l" + cad::formatGeneral(cad::RoundToWhole(leg.length)) + "@w" +
              cad::formatGeneral(cad::RoundTo(leg.bend, 1)) + "@";
  }
  // "C" is appended before the checksum is taken, so it is counted in the sum, as BvbsChecksum
  // expects.
  record += "C";
  return record + std::to_string(BvbsChecksum(record)) + "@";
}

std::optional<std::string> BvbsFieldProblem(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Any byte outside 0x20..0x7E is reported before an "@" is looked for, and every byte of a
    // multibyte UTF-8 character falls outside that range.
    if (code < 0x20 || code > 0x7E) return "英数字と記号（半角）以外の文字";
    if (c == '@') return "「@」";
  }
  return std::nullopt;
}

// D16 gives 64 and D19 gives 95.
int DefaultMandrel(int diameter) { return diameter <= 16 ? 4 * diameter : 5 * diameter; }

}  // namespace morvik
