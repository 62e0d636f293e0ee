// The Part 21 frame of an SFC file: the header, and the DATA section's feature
// comments, each "#<number> = <name>(<parameters>)" between a start and an end marker
// line, one feature to a line as written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/files/sfc/sfc_features.h"

namespace cad::sfc {

// The header's strings, as text.
struct Header {
  std::string description = "SCADEC level2 feature_mode";
  std::string level = "2;1";
  std::string fileName;
  std::string timeStamp;
  std::string author;
  std::string organization;
  std::string preprocessorVersion;
  std::string originatingSystem;
  std::string authorisation;
  std::string schema = "ASSOCIATIVE_DRAUGHTING";
};

// One feature comment of the DATA section: where its text "name(parameters)" stands
// (in the file's text, or among the features joined from several lines), and the line
// of its instance.
struct Instance {
  std::size_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t line = 0;
  std::uint16_t nameLength = 0;  // of the name
  std::uint16_t paramsAt = 0;    // where the parameters start (their '('), from offset
  bool joined = false;
};

struct Frame {
  Header header;
  std::vector<Instance> instances;
  std::vector<std::string> warnings;  // "line N: what", of the header
};

// Reads the frame of the file's bytes in `text`. A feature written on several lines is
// joined as the reference reader joins it (lines trimmed, nothing between them) and
// appended to `joined`, where its Instance then points. Throws DrawingFileError
// "<source>: line N: <what>" for a file that is not an SFC file or whose frame is broken
// (a feature's name or parameters beyond 65535 and 4 GB bytes among them).
Frame readFrame(std::string_view text, std::string& joined, const std::string& source);

// The text "name(parameters)" of an instance of the frame.
inline std::string_view instanceText(const Instance& i, std::string_view text, std::string_view joined) {
  return (i.joined ? joined : text).substr(i.offset, i.length);
}

// Writes the frame: the header, then each feature as one comment block (a blank line,
// the start marker, the instance, the end marker), numbered 10, 20, 30 ...; CRLF line
// ends. Buffers and hands on to the stream in large pieces.
class FrameWriter {
 public:
  explicit FrameWriter(std::ostream& out) : out_(out) {}
  void header(const Header& header);
  // The line the next feature's instance stands on.
  std::size_t nextLine() const { return line_ + 3; }
  // Writes a feature whose text "name(parameters)" (without the closing bracket when
  // `params` is only the parameters) is given.
  void feature(FeatureKind kind, std::string_view params);
  void featureText(FeatureKind kind, std::string_view nameAndParams);
  void finish();

 private:
  void begin(FeatureKind kind);
  void end(FeatureKind kind);
  void flushIfFull();

  std::ostream& out_;
  std::string buffer_;
  std::size_t line_ = 0;  // lines written
  long long id_ = 0;
};

}  // namespace cad::sfc
