// The eight columns of the schedule at a drawing scale: boundaries, text anchors and
// the host's text alignment codes, and the header of each column in both wordings.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace morvik {

inline constexpr int kColumnCount = 8;

struct ColumnDefinition {
  std::string_view siHeader;
  std::string_view traditionalHeader;
  std::int32_t paperWidth = 0;
  char alignment = 'L';  // 'L', 'C' or 'R'
};

// Columns 1..8 (index 0 unused).
inline constexpr std::array<ColumnDefinition, kColumnCount + 1> kColumns = {{
    {"", "", 0, 'L'},
    {"種　別", "種　別", 15, 'L'},
    {"径", "径", 15, 'C'},
    {"長　さ", "長　さ", 25, 'R'},
    {"本　数", "本　数", 15, 'R'},
    {"単位質量", "単位重量", 25, 'C'},
    {"一本当り質量", "一本当り重量", 25, 'R'},
    {"質　量", "重　量", 30, 'R'},
    {"摘　要", "摘　要", 25, 'R'},
}};

// Boundaries and anchors, index 0 being the left edge. Widths are kept in 32 bits so
// that every 16-bit scale fits (30 × 32767).
struct ColumnLayout {
  std::int32_t scale = 1;
  std::array<std::int32_t, kColumnCount + 1> width{};
  std::array<double, kColumnCount + 1> x{};       // x[k]: right boundary of column k
  std::array<double, kColumnCount + 1> anchor{};  // a(k)
  std::array<std::int16_t, kColumnCount + 1> code{};  // c(k): 0 left, 1 centre, 2 right
};

// The layout of a table whose left edge is at `left`.
ColumnLayout BuildColumnLayout(std::int32_t scale, double left);

std::string_view ColumnHeader(int column, bool useSiWording);

}  // namespace morvik
