// The stake-out points as a SIMA coordinate file, the text total stations and survey
// programs take points from: CP932, CR LF line ends, one record per line.
//
//   G00,01,<title>,
//   Z00,座標データ,
//   A00,
//   A01,<number>,<name>,<X>,<Y>,<Z>,     one per point, numbered from 1
//   A99,
//
// X is the northing and Y the easting in metres with three decimals (the coordinate
// list's X and Y); Z, the height, is empty: the alignment has none.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "stations/coordinate_list.h"

namespace sokuten {

// The program's option that asks for the SIMA file.
inline constexpr const char* kSimaOption = "--sima";

// The title of the G00 record when the alignment has no name of its own.
inline constexpr const char* kSimaDefaultTitle = "測点";

// The texts a SIMA field cannot hold: those with a character CP932 lacks, or with a
// comma or a line break (which would split the record). Empty when every text fits.
struct SimaRefusal {
  std::vector<std::string> texts;  // each as given, in the order met
};

// The file's bytes: the points of `list` in walking order, named by their labels as
// drawn; or the titles and labels that cannot be written.
std::variant<std::string, SimaRefusal> SimaFile(const CoordinateList& list,
                                                const std::string& title);

// Whether `text` can stand in a field of a SIMA record.
bool FitsSimaField(const std::string& text);

// The message naming the texts that cannot be written.
std::string SimaRefusalMessage(const SimaRefusal& refusal);

}  // namespace sokuten
