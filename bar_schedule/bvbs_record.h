// BVBS records of type BF2D, the text that bending machines read: a header block, a
// geometry block of legs and bends and the checksum block, one record per line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvik {

// One leg of the geometry block and the bend that follows it.
struct BarLeg {
  double length = 0;  // mm: the outside dimension of the leg
  // Degrees after this leg, positive where the bar turns counterclockwise as seen in
  // the drawing walking from the first leg, negative where it turns clockwise; 0 after
  // the last leg.
  double bend = 0;
};

struct BvbsHeader {
  std::string project;  // j
  std::string drawing;  // r
  std::string index;    // i
  std::string mark;     // p
  int length = 0;       // l, mm
  int count = 0;        // n
  double mass = 0;      // e, kg of one bar
  int diameter = 0;     // d, mm
  std::string grade;    // g
  int mandrel = 0;      // s, mm
};

// 96 minus the sum of the character codes of `text` modulo 32: the value of the "C"
// block, `text` being the record up to and including "@C".
int BvbsChecksum(std::string_view text);

// The whole record without its line end, e.g.
// "BF2D@HjP001@rS-12@i@pA1@l4000@n6@e3.976@d13@gSD345@s52@v@Gl4000@w0@C92@".
// Leg lengths are written in whole millimetres, bends to a tenth of a degree.
std::string BvbsRecord(const BvbsHeader& header, const std::vector<BarLeg>& legs);

// Why a text cannot stand in a field: it must be printable ASCII without "@".
std::optional<std::string> BvbsFieldProblem(std::string_view text);

// The mandrel diameter of the default table: 4 × d up to D16, 5 × d from D19.
int DefaultMandrel(int diameter);

}  // namespace morvik
