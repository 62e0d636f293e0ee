// Numbers for the layers of a file that names its layers but does not number them as
// the suite does (another program's DXF or SFC file).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cad {

// `numbers` holds one entry per name, in the file's order; entries already set (the
// file's own numbers) stay. The rest are filled: "0" is 0; the first layer whose name
// holds D-MTR-FRAM, D-MTR-TXT, D-STR-DIM or D-MTR takes 6010, 6510, 4500 or 6000, the
// standard layers the programs look for (the longer patterns first, so that D-MTR does
// not take a frame layer); the rest 1, 2, ... in order. No number is given twice.
void numberForeignLayers(const std::vector<std::string>& names,
                         std::vector<std::optional<int>>& numbers);

}  // namespace cad
