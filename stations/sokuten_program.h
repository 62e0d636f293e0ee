// 測点, the station marking tool: the program as the runner starts it.
#pragma once

#include "common/app/session.h"
#include "stations/landxml_export.h"
#include "stations/mark_text.h"
#include "stations/run_command.h"
#include "stations/sima_file.h"

namespace sokuten {

// Message boxes without a title of their own show "測点".
inline const cad::ProgramInfo kProgram{
    "sokuten",
    "測点",
    {{kCoordinateListOption,
      "coordinate list to write beside the drawing (CSV, UTF-8 with byte-order mark, CRLF): one "
      "row per marked station and special point in walking order with its label, chainage, "
      "X = northing (drawing y), Y = easting (drawing x) in metres, and azimuth (方向角) "
      "clockwise from north in degrees and in d-m-s",
      true},
     {kSimaOption,
      "SIMA coordinate file to write beside the drawing (CP932, CRLF) for total stations: one "
      "A01 point per marked station and special point in walking order, named by its label, "
      "X = northing, Y = easting in metres, no height",
      true},
     {kLandXmlOption,
      "LandXML 1.2 file to write beside the drawing: the picked alignment as one Alignment "
      "with the name, desc and state alignment_import left at its start (else named "
      "\"線形\"), its lines, curves and clothoid spirals in walking order, each with "
      "the chainage (staStart, metres) its stations are marked from; coordinates in metres, "
      "\"northing easting\" = drawing y, x",
      true},
     {kUprightLabelsOption,
      "station and special-point texts that would read upside down (the road heading north) "
      "are turned half a turn, still on the left of the walking direction at the same "
      "distance, so the drawing reads from the bottom or the right",
      false, true}}};

// Connects to the host, lets the user pick the alignment, shows Form1 and runs the
// dialogs until the program ends (after the run, on Cancel or on closing the window).
void SokutenMain(cad::ProgramContext& context);

}  // namespace sokuten
