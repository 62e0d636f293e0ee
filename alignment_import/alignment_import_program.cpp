/*
 * Runs the LandXML import. It connects to the host, reads the file named by the --landxml option
 * into one string, parses it, and draws the alignments only when no problem is found.
 * Drawing-bound checks run only when the reader reported nothing, so the listed problems come
 * either from the reader or from DrawingFaults, never both. Every failure goes through
 * EndWithMessage, which shows the message and then throws EndProgram with status 1, so nothing is
 * drawn after it.
 */
#include "alignment_import/alignment_import_program.h"

#include <fstream>
#include <sstream>

#include "alignment_import/draw_alignment.h"
#include "common/files/landxml/landxml_alignment.h"
#include "common/host/host_errors.h"
#include "common/host/message_box.h"

namespace alignment_import {

namespace {

// Caps the problems listed in the message. With 25 problems, the first 20 are listed and then "ほか
// 5 件".
constexpr std::size_t kMaxListed = 20;

[[noreturn]] void EndWithMessage(cad::UserSide& user, const std::string& message) {
  cad::msgBox(user, message, cad::kOkOnly);
  throw cad::EndProgram{1};
}

// The faults of elements that were read but cannot be drawn, named as the reader
// names its problems.
std::vector<std::string> DrawingFaults(const std::vector<cad::Alignment>& alignments) {
  static const char* const kElementNames[] = {"Line", "Curve", "Spiral"};
  std::vector<std::string> faults;
  for (const cad::Alignment& alignment : alignments) {
    for (std::size_t i = 0; i < alignment.elements.size(); ++i) {
      const cad::AlignmentElement& element = alignment.elements[i];
      // Elements are numbered from one. element.index() picks the name from kElementNames, so that
      // array must follow the order of the AlignmentElement alternatives.
      if (const auto fault = DrawingFault(element)) {
        faults.push_back("Alignment「" + alignment.name + "」の " + std::to_string(i + 1) +
                         " 番目の要素 <" + kElementNames[element.index()] + ">：" + *fault);
      }
    }
  }
  return faults;
}

}  // namespace

void AlignmentImportMain(cad::ProgramContext& context) {
  const cad::HostConnection host = cad::connectToHost(context.objects, context.user);
  const std::optional<std::string> path = context.extras.value(kLandXmlOption);
  if (!path) {
    EndWithMessage(context.user, "--landxml で LandXML ファイルを指定してください。終了します。");
  }
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  // Also fails for an empty file, because inserting a buffer that yields no characters sets
  // failbit on the output stream.
  if (!(in && text << in.rdbuf())) {
    EndWithMessage(context.user, "LandXML ファイル「" + *path + "」を読めません。終了します。");
  }
  cad::LandXmlReading reading = cad::readLandXml(text.str());
  // A reader problem means there may be nothing sound to check, so drawing faults are looked for
  // only after a clean read.
  if (reading.problems.empty()) reading.problems = DrawingFaults(reading.alignments);
  if (!reading.problems.empty()) {
    std::string message = "LandXML ファイル「" + *path +
                          "」には作図できないものがあるため、何も作図せずに終了します。";
    for (std::size_t i = 0; i < reading.problems.size() && i < kMaxListed; ++i) {
      message += "\n" + reading.problems[i];
    }
    if (reading.problems.size() > kMaxListed) {
      message += "\nほか " + std::to_string(reading.problems.size() - kMaxListed) + " 件";
    }
    EndWithMessage(context.user, message);
  }
  for (const cad::Alignment& alignment : reading.alignments) DrawAlignment(host.doc, alignment);
}

}  // namespace alignment_import
