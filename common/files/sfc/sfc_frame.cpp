/*
 * Reads and writes the Part 21 frame of an SFC file. readFrame makes two passes. The first walks
 * trimmed lines through the header statements and the DATA section, recording each feature comment
 * as an Instance that points into the text, or into the caller's `joined` string when it spreads
 * over several lines. The second pass checks each instance's "#n = name(" prefix and narrows the
 * Instance to its name and parameters. FrameWriter goes the other way: it appends the header and
 * the feature blocks to a buffer, hands that on to the stream in pieces of at least a mebibyte,
 * and counts lines so nextLine can say where an instance will stand.
 */
#include "common/files/sfc/sfc_frame.h"

#include "common/drawing/drawing_file_error.h"
#include "common/files/sfc/sfc_numbers.h"
#include "common/files/sfc/sfc_strings.h"
#include "common/text/excerpt.h"

namespace cad::sfc {

namespace {

// Both arrays are in Marker order: kSxf, kSxf3, kSxf31. A line must equal a marker exactly after
// trimming.
constexpr std::string_view kStartMarkers[] = {"/*SXF", "/*SXF3", "/*SXF3.1"};
constexpr std::string_view kEndMarkers[] = {"SXF*/", "SXF3*/", "SXF3.1*/"};

// Every marker is at least five bytes long and starts with '/', so this test rejects most lines
// before any string comparison.
bool isStartMarker(std::string_view line) {
  if (line.size() < 5 || line[0] != '/') return false;
  for (std::string_view m : kStartMarkers) {
    if (line == m) return true;
  }
  return false;
}

// The same quick test for end markers, which all start with 'S'.
bool isEndMarker(std::string_view line) {
  if (line.size() < 5 || line[0] != 'S') return false;
  for (std::string_view m : kEndMarkers) {
    if (line == m) return true;
  }
  return false;
}

// Strips spaces, tabs, CR and LF from both ends, so a file with CRLF line ends gives the same
// lines as one with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

// Walks the text line by line, each trimmed.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // Returns the text up to the next LF, or up to the end, trimmed, with the offset of its first
  // non-blank byte. It then moves past the LF and counts lines from 1. A text that ends in LF
  // gives no empty last line, because at_ then equals the size.
  bool next(std::string_view& line, std::size_t& offset) {
    if (at_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', at_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    std::string_view raw = text_.substr(at_, stop - at_);
    // Where the trimmed line starts in the text.
    std::size_t lead = 0;
    while (lead < raw.size() && (raw[lead] == ' ' || raw[lead] == '\t')) ++lead;
    line = trim(raw);
    offset = at_ + lead;
    at_ = stop + 1;
    ++number_;
    return true;
  }
  std::size_t number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t number_ = 0;
};

// The strings of a header statement, in order ('' read as ').
std::vector<std::string> quotedStrings(std::string_view statement) {
  // Finds each quote and gathers bytes until a quote not followed by another. Scanning resumes
  // after that quote, so parentheses and commas are ignored: FILE_DESCRIPTION(('a'),'b') gives a
  // and b. A string with no closing quote runs to the end of the statement.
  std::vector<std::string> strings;
  for (std::size_t i = 0; i < statement.size(); ++i) {
    if (statement[i] != '\'') continue;
    std::string value;
    std::size_t j = i + 1;
    for (; j < statement.size(); ++j) {
      if (statement[j] == '\'') {
        if (j + 1 < statement.size() && statement[j + 1] == '\'') {
          value += "''";
          ++j;
          continue;
        }
        break;
      }
      value += statement[j];
    }
    strings.push_back(value);
    i = j;
  }
  return strings;
}

std::string lineText(std::size_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

Frame readFrame(std::string_view text, std::string& joined, const std::string& source) {
  Frame frame;
  // fail builds the error rather than throwing it, so each use reads throw fail(...). Its message
  // is "<source>: line N: <what>".
  const auto fail = [&](std::size_t line, const std::string& what) -> DrawingFileError {
    return DrawingFileError(source + ": " + lineText(line) + what);
  };
  // A feature takes about a hundred bytes: room for them at once.
  frame.instances.reserve(text.size() / 128);
  {
    Lines lines(text);
    std::string_view line;
    std::size_t offset = 0;
    // Skips blank lines. On true, line holds the next non-blank line and lines.number() gives its
    // number.
    const auto nextFilled = [&]() -> bool {
      while (lines.next(line, offset)) {
        if (!line.empty()) return true;
      }
      return false;
    };
    if (!nextFilled() || line != "ISO-10303-21;") {
      throw fail(lines.number(), "not an SFC file: it does not start with ISO-10303-21;");
    }
    if (!nextFilled() || line != "HEADER;") throw fail(lines.number(), "expected HEADER; after ISO-10303-21;");
    std::string statement;
    std::size_t statementLine = 0;
    // A header statement may span lines. Lines are appended with nothing between them until the
    // gathered text ends in ';'. ENDSEC; ends the header only when no statement is pending, and
    // statements other than the three known ones are dropped.
    for (;;) {
      if (!nextFilled()) throw fail(lines.number(), "the file ends inside the HEADER section");
      if (statement.empty() && line == "ENDSEC;") break;
      if (statement.empty()) statementLine = lines.number();
      statement += line;
      if (statement.back() != ';') continue;
      const std::vector<std::string> strings = quotedStrings(statement);
      // A string that cannot be unescaped becomes empty with a warning, so a bad header string
      // never stops the read.
      const auto readable = [&](const std::string& s) {
        try {
          return unescapeHeaderString(s);
        } catch (const ConversionError&) {
          frame.warnings.push_back(lineText(statementLine) +
                                   "a header string is neither escaped text nor CP932; left out");
          return std::string();
        }
      };
      if (statement.rfind("FILE_DESCRIPTION", 0) == 0) {
        if (strings.size() == 2) {
          frame.header.description = readable(strings[0]);
          frame.header.level = strings[1];
        }
        const std::string& d = frame.header.description;
        // Only these four SCADEC forms pass without a warning, and a mismatch only warns. The
        // level, like timeStamp and preprocessorVersion below, is kept without unescaping.
        const bool feature = d.rfind("SCADEC level", 0) == 0 &&
                             (d == "SCADEC level1 feature_mode" || d == "SCADEC level2 feature_mode" ||
                              d == "SCADEC level1 ambi_mode" || d == "SCADEC level2 ambi_mode");
        if (strings.size() != 2 || !feature) {
          frame.warnings.push_back(lineText(statementLine) +
                                   "FILE_DESCRIPTION does not say 'SCADEC level2 feature_mode'; read as an SFC file all the same");
        }
      } else if (statement.rfind("FILE_NAME", 0) == 0) {
        // The seven strings fill the Header fields in this order. With any other count every field
        // keeps its default and a warning names the count.
        if (strings.size() == 7) {
          Header& h = frame.header;
          h.fileName = readable(strings[0]);
          h.timeStamp = strings[1];
          h.author = readable(strings[2]);
          h.organization = readable(strings[3]);
          h.preprocessorVersion = strings[4];
          h.originatingSystem = readable(strings[5]);
          h.authorisation = readable(strings[6]);
        } else {
          frame.warnings.push_back(lineText(statementLine) + "FILE_NAME has " + std::to_string(strings.size()) +
                                   " strings where it takes 7");
        }
      } else if (statement.rfind("FILE_SCHEMA", 0) == 0) {
        if (strings.size() == 1) frame.header.schema = strings[0];
        if (strings.size() != 1 || strings[0] != "ASSOCIATIVE_DRAUGHTING") {
          frame.warnings.push_back(lineText(statementLine) + "FILE_SCHEMA is not ASSOCIATIVE_DRAUGHTING");
        }
      }
      statement.clear();
    }
    if (!nextFilled() || line != "DATA;") throw fail(lines.number(), "expected DATA; after the header");

    // inBlock is true between a start marker and an end marker, and pieces counts the non-blank
    // lines inside. One line is kept as a view into text. From the second line on, the lines are
    // concatenated in joinedText, starting with the first.
    bool inBlock = false;
    bool ended = false;
    std::size_t blockLine = 0;
    std::size_t firstLine = 0, firstOffset = 0, pieces = 0;
    std::string joinedText;
    std::string_view single;
    while (lines.next(line, offset)) {
      if (inBlock) {
        if (isEndMarker(line)) {
          if (pieces == 0) throw fail(blockLine, "a feature comment holds no feature");
          Instance instance;
          // Instance holds line and length in 32 bits, so larger values end the read instead of
          // being truncated.
          if (firstLine > 0xFFFFFFFFu) throw fail(firstLine, "the file has more lines than this program reads");
          instance.line = static_cast<std::uint32_t>(firstLine);
          const std::size_t length = pieces == 1 ? single.size() : joinedText.size();
          if (length > 0xFFFFFFFFu) throw fail(firstLine, "a feature longer than 4 GB");
          instance.length = static_cast<std::uint32_t>(length);
          // A one-line feature points into text. A joined feature is appended to `joined`, and its
          // offset is where it starts there; a second joined feature of 50 bytes after one of 80
          // gets offset 80.
          if (pieces == 1) {
            instance.offset = firstOffset;
          } else {
            instance.joined = true;
            instance.offset = joined.size();
            joined += joinedText;
          }
          frame.instances.push_back(instance);
          inBlock = false;
        } else if (isStartMarker(line)) {
          throw fail(lines.number(), "a feature comment starts before the one of line " +
                                         std::to_string(blockLine) + " ends");
        } else if (!line.empty()) {
          if (pieces == 0) {
            firstLine = lines.number();
            firstOffset = offset;
            single = line;
          } else {
            if (pieces == 1) joinedText.assign(single);
            joinedText += line;
          }
          ++pieces;
        }
        continue;
      }
      // Outside blocks, every line other than a start marker and ENDSEC; is passed over unread.
      if (isStartMarker(line)) {
        inBlock = true;
        blockLine = lines.number();
        pieces = 0;
      } else if (line == "ENDSEC;") {
        ended = true;
        break;
      }
    }
    if (inBlock) throw fail(blockLine, "the feature comment that starts here never ends");
    if (!ended) throw fail(lines.number(), "the file ends inside the DATA section (no ENDSEC;)");
    // A missing trailer only warns, because the features have already been collected.
    if (!nextFilled() || line != "END-ISO-10303-21;") {
      frame.warnings.push_back(lineText(lines.number()) + "END-ISO-10303-21; is missing after the DATA section");
    }
  }
  // "#<number> = <name>(<parameters>)"
  for (Instance& instance : frame.instances) {
    // `joined` is no longer appended to after the first pass, so views into it stay valid here.
    const std::string_view t = instanceText(instance, text, joined);
    if (t.empty() || t[0] != '#') throw fail(instance.line, "expected #<number> = <feature>(...), found \"" + excerpt(t) + "\"");
    const std::size_t equals = t.find('=');
    if (equals == std::string_view::npos) {
      throw fail(instance.line, "expected #<number> = <feature>(...), found \"" + excerpt(t) + "\"");
    }
    // The number between '#' and '=' must parse, after trimming, to a value above 0. It is only
    // checked, never stored.
    const auto id = parseInteger(trim(t.substr(1, equals - 1)));
    if (!id || *id <= 0) {
      throw fail(instance.line, "the instance number \"" + excerpt(trim(t.substr(1, equals - 1))) +
                                    "\" is not a number above 0");
    }
    std::size_t nameStart = equals + 1;
    while (nameStart < t.size() && (t[nameStart] == ' ' || t[nameStart] == '\t')) ++nameStart;
    const std::size_t bracket = t.find('(', nameStart);
    if (bracket == std::string_view::npos) {
      throw fail(instance.line, "the feature \"" + excerpt(trim(t.substr(nameStart))) + "\" has no parameters");
    }
    std::size_t nameEnd = bracket;
    while (nameEnd > nameStart && (t[nameEnd - 1] == ' ' || t[nameEnd - 1] == '\t')) --nameEnd;
    // From here on the instance is its text from the name on.
    if (bracket - nameStart > 0xFFFF) throw fail(instance.line, "a feature's name longer than 65535 bytes");
    // For "#10 = line_feature(1,...)", equals is 4, nameStart 6 and bracket 18. That gives
    // nameLength and paramsAt of 12, and offset and length shift by 6, so instanceText then starts
    // at "line_feature".
    instance.nameLength = static_cast<std::uint16_t>(nameEnd - nameStart);
    instance.paramsAt = static_cast<std::uint16_t>(bracket - nameStart);
    instance.offset += nameStart;
    instance.length -= static_cast<std::uint32_t>(nameStart);
  }
  if (frame.instances.empty()) throw fail(1, "the DATA section holds no feature");
  return frame;
}

// Description, level, time stamp, preprocessor version and schema are written as they stand, and
// the other strings are escaped and quoted. The text holds 14 CRLF line ends, which are added to
// line_.
void FrameWriter::header(const Header& h) {
  const auto str = [](const std::string& s) { return "'" + escapeHeaderString(s) + "'"; };
  buffer_ += "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('" + h.description + "'),\r\n        '" + h.level +
             "');\r\nFILE_NAME(" + str(h.fileName) + ",\r\n        '" + h.timeStamp + "',\r\n        (" +
             str(h.author) + "),\r\n        (" + str(h.organization) + "),\r\n        '" + h.preprocessorVersion +
             "',\r\n        " + str(h.originatingSystem) + ",\r\n        " + str(h.authorisation) +
             ");\r\nFILE_SCHEMA(('" + h.schema + "'));\r\nENDSEC;\r\nDATA;\r\n";
  line_ += 14;
}

// The number grows by 10 before use, so the first feature is #10. Each block starts with a blank
// line and the marker line.
void FrameWriter::begin(FeatureKind kind) {
  id_ += 10;
  buffer_ += "\r\n";
  switch (markerOf(kind)) {
    case Marker::kSxf: buffer_ += "/*SXF\r\n"; break;
    case Marker::kSxf3: buffer_ += "/*SXF3\r\n"; break;
    case Marker::kSxf31: buffer_ += "/*SXF3.1\r\n"; break;
  }
  buffer_ += '#';
  appendInteger(buffer_, id_);
  buffer_ += " = ";
}

void FrameWriter::end(FeatureKind kind) {
  switch (markerOf(kind)) {
    case Marker::kSxf: buffer_ += "\r\nSXF*/\r\n"; break;
    case Marker::kSxf3: buffer_ += "\r\nSXF3*/\r\n"; break;
    case Marker::kSxf31: buffer_ += "\r\nSXF3.1*/\r\n"; break;
  }
  line_ += 4;
  // Flushes only after a whole block, so the stream only ever receives complete feature comments.
  flushIfFull();
}

void FrameWriter::feature(FeatureKind kind, std::string_view params) {
  begin(kind);
  buffer_ += featureName(kind);
  buffer_ += '(';
  buffer_ += params;
  buffer_ += ')';
  end(kind);
}

// nameAndParams must already hold the name and the whole bracketed parameter list. Nothing is
// added between the markers.
void FrameWriter::featureText(FeatureKind kind, std::string_view nameAndParams) {
  begin(kind);
  buffer_ += nameAndParams;
  end(kind);
}

void FrameWriter::flushIfFull() {
  // Writes only once the buffer holds 1 MiB (1 << 20 bytes). Anything smaller waits for a later
  // block or for finish.
  if (buffer_.size() < (1 << 20)) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

// Closes the DATA section and the file, writes whatever is still buffered, and flushes the stream.
// It belongs after header and every feature.
void FrameWriter::finish() {
  buffer_ += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.flush();
}

}  // namespace cad::sfc
