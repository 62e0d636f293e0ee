// The streaming reader: fields in any order, fields given twice, numbers, escapes, pens, places of errors
// deep into large files, excerpts of long offending texts, and left-out handles.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <sstream>

#include "common/files/native/drawing_json.h"

namespace cad {
namespace {

Drawing fromText(const std::string& text) {
  std::istringstream in(text);
  return readDrawing(in, "test.json");
}

std::string errorOf(const std::string& text) {
  try {
    fromText(text);
  } catch (const DrawingFileError& e) {
    return e.what();
  }
  return "";
}

const std::string kHeader = R"("format": "civil-drawing", "version": 1)";

std::string withEntities(const std::string& entities) {
  return "{" + kHeader + R"(, "entities": )" + entities + "}";
}

// The file may give fields in any order: the kind after the fields of its kind, the
// modal state after the entities that take its defaults, the format last.
TEST(DrawingReader, FieldsMayComeInAnyOrder) {
  const Drawing d = fromText(R"({"entities": [
      {"radius": 2, "centre": [1, 1], "kind": "circle"},
      {"at": [0, 0], "text": "a", "kind": "fixedText", "size": [4, 5]},
      {"members": [{"at": [3, 3], "kind": "mark"}], "kind": "group"}],
    "modal": {"pen": {"color": [0, 0, 255], "width": 3}, "layer": 9,
              "fixedTextSize": [1, 2, 7, 8]},
    "version": 1, "format": "civil-drawing"})");
  ASSERT_EQ(4u, d.size());
  const Circle& circle = std::get<Circle>(d.at(1).shape);
  EXPECT_EQ((Point{1, 1}), circle.centre);
  EXPECT_EQ(2, circle.radius);
  EXPECT_EQ((Pen{{0, 0, 255}, 3, 0}), d.at(1).pen);
  EXPECT_EQ(9, d.at(1).layer);
  // A short size keeps the extras of the modal size given after it.
  EXPECT_EQ((TextSize{4, 5, 7, 8}), std::get<FixedText>(d.at(2).shape).size);
  EXPECT_EQ(3, d.parentOf(4));
  EXPECT_EQ(9, d.at(4).layer);
}

// A key given twice counts the last time, for plain fields and lists of entities alike.
// A field given twice would be read over its first value: refused, naming it, at any
// depth, and before what the first value said is acted on.
TEST(DrawingReader, AFieldGivenTwiceIsRefused) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {withEntities(R"([{"kind": "group", "pen": {"width": 4}, "pen": {"style": 2}}])"),
       "test.json: line 1, column 96: the field \"pen\" is given twice in one object"},
      {withEntities(R"([{"kind": "mark", "at": [5, 5], "at": [6, 6]}])"),
       "test.json: line 1, column 88: the field \"at\" is given twice in one object"},
      {R"({"format": "civil-drawing", "version": 7, "entities": [], "version": 1})",
       "test.json: line 1, column 60: the field \"version\" is given twice in one object"},
  };
  for (const auto& [text, message] : cases) {
    try {
      fromText(text);
      ADD_FAILURE() << "read: " << text;
    } catch (const DrawingFileError& e) {
      EXPECT_EQ(message, e.what());
    }
  }
}

// Every number reads as the nearest double, whichever way the reader takes to it:
// the short decimals drawings are full of, and long ones, exponents and negative zero.
TEST(DrawingReader, NumbersReadAsTheNearestDouble) {
  std::mt19937_64 random(20261213);
  std::vector<std::string> written{"-0", "-0.0", "0.1", "123.456789012345", "1234.567890123456",
                                   "0.000000000000001", "999999999999.9", "1e-7", "-2.5E3"};
  for (int i = 0; i < 3000; ++i) {
    // Up to 17 digits, at most 12 of them before the point (the drawing's bounds).
    std::string digits = std::to_string(random() % 100000000000000000ULL);
    const std::size_t point = random() % (std::min<std::size_t>(12, digits.size()) + 1);
    std::string number = digits.substr(0, point) + (point < digits.size() ? "." + digits.substr(point) : "");
    if (number.front() == '.') number = "0" + number;
    if (random() % 2 == 0) number = "-" + number;
    written.push_back(number);
  }
  std::string points;
  for (const std::string& w : written) points += (points.empty() ? "" : ", ") + ("[" + w + ", 0]");
  const Drawing d = fromText(withEntities(R"([{"kind": "polyline", "points": [)" + points + "]}]"));
  const auto& read = std::get<Polyline>(d.at(d.topLevel()[0]).shape).points;
  ASSERT_EQ(written.size(), read.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    double expected = 0;
    std::from_chars(written[i].data(), written[i].data() + written[i].size(), expected);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(read[i].x)) << written[i];
  }
}

// A later version's file is refused as such, whatever else of it this program cannot read.
TEST(DrawingReader, ALaterVersionIsToldAsSuch) {
  try {
    fromText(R"({"format": "civil-drawing", "version": 2, "entities": [{"kind": "hatch"}]})");
    FAIL() << "a file of version 2 was read";
  } catch (const DrawingFileError& e) {
    EXPECT_EQ(std::string("test.json: version: unsupported version 2; this program reads version 1"), e.what());
  }
}

TEST(DrawingReader, TextsTakeEveryJsonEscape) {
  const Drawing d = fromText(withEntities(
      R"([{"kind": "fixedText", "at": [0, 0], "text": "\"\\\/\b\f\n\r\t\u0041\u9244\ud83d\ude00\u0000"}])"));
  EXPECT_EQ(std::string("\"\\/\b\f\n\r\tA鉄\xF0\x9F\x98\x80") + '\0',
            std::get<FixedText>(d.at(1).shape).text);
}

TEST(DrawingReader, FaultyTextsAndNumbersNameTheirPlace) {
  const std::string at = R"({"kind": "fixedText", "at": [0, 0], "text": )";
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {withEntities("[" + at + R"("a\x"}])"),
       "line 1, column 102: syntax error: an unknown escape"},
      {withEntities("[" + at + R"("\ud800"}])"),
       "line 1, column 101: syntax error: a high surrogate not followed by a low one"},
      {withEntities("[" + at + R"("\udc00"}])"), "line 1, column 101: syntax error: a lone low"},
      {withEntities("[" + at + R"("\u12G4"}])"), "line 1, column 101: syntax error: \\u must be"},
      {withEntities("[" + at + "\"tab\there\"}])"),
       "line 1, column 104: syntax error: a control character inside a quoted text"},
      {withEntities("[" + at + "\"cut"), "line 1, column 105: syntax error: a quoted text is not"},
      {withEntities(R"([{"kind": "mark", "at": [01, 0]}])"),
       "line 1, column 81: syntax error: expected ',' or ']'"},
      {withEntities(R"([{"kind": "mark", "at": [-, 0]}])"),
       "line 1, column 80: syntax error: a malformed number, found \"-, 0]}]}\""},
      {withEntities(R"([{"kind": "mark", "at": [1., 0]}])"),
       "line 1, column 80: syntax error: a malformed"},
      {withEntities(R"([{"kind": "mark", "at": [1, 2],}])"),
       "line 1, column 86: syntax error: expected a field name in quotes, found \"}]}\""},
      {withEntities(R"([{"kind": "mark", "at": [1, 2]}] x)"),
       "line 1, column 88: syntax error: expected ',' or '}' after a field, found \"x}\""},
      {withEntities("[]}") + " {}",
       "line 1, column 58: syntax error: expected the end of the file after the drawing, found \"} "
       "{}\""},
      {withEntities(R"([{"kind": "mark", "at": [1, 2], "code": null}])"),
       "line 1, column 95: syntax error: null stands for no value"},
      {withEntities(R"([{"kind": "mark", "at": [1, 1e999999]}])"),
       "line 1, column 83: the number 1e999999 is too large for this program"},
      {withEntities(R"([{"kind": "mark", "at": [1, )" + std::string(1200, '7') + "]}]"),
       "line 1, column 83: syntax error: a number of more than 1100 characters"},
  };
  for (const auto& c : cases) {
    const std::string message = errorOf(c.input);
    EXPECT_EQ("test.json: " + c.message, message.substr(0, 11 + c.message.size())) << c.input;
  }
}

// Numbers too small for a double read as zero, as JSON readers do.
TEST(DrawingReader, NumbersTooSmallToHoldReadAsZero) {
  const Drawing d = fromText(
      withEntities(R"([{"kind": "mark", "at": [1e-400, -0.0000000000000000000001e-400]}])"));
  const Point p = std::get<MarkSymbol>(d.at(1).shape).at;
  EXPECT_EQ(0, p.x);
  EXPECT_EQ(0, p.y);
  EXPECT_TRUE(std::signbit(p.y));
}

// A fault far into a large file is placed exactly, and what it quotes of a long run of
// text is a short excerpt.
TEST(DrawingReader, FaultsDeepInLargeFilesArePlacedAndQuotedShort) {
  std::string lines;
  for (int i = 0; i < 40000; ++i) {
    lines += R"({"kind": "line", "p1": [12345.25, 67890.5], "p2": [12346.25, 67891.5]},)"
             "\n";
  }
  const std::string bad =
      withEntities("[\n" + lines + R"({"kind": "line", "p1": [0, 0], "p2": [0, 0] oops}]]})");
  EXPECT_EQ(
      "test.json: line 40002, column 45: syntax error: expected ',' or '}' after a field, "
      "found \"oops}]]}}\"",
      errorOf(bad));

  const std::string spaces(5 << 20, ' ');
  const std::string message = errorOf(spaces + std::string(1 << 20, 'x'));
  EXPECT_EQ("test.json: line 1, column 5242881: syntax error: expected a value, found \"" +
                std::string(60, 'x') + "…\"",
            message);
  const std::string longText = withEntities(R"([{"kind": "circle", "centre": [0, 0], "radius": ")" +
                                            std::string(1 << 20, 'y') + "\"}]");
  EXPECT_EQ("test.json: entities[0].radius: expected a number, found the text \"" +
                std::string(60, 'y') + "…\"",
            errorOf(longText));
}

// Left-out handles go above the largest named one; once that is the largest handle of
// all, they take the lowest free ones, passing over those named anywhere in the file.
TEST(DrawingReader, LeftOutHandlesFindFreeOnes) {
  const Drawing d = fromText(withEntities(R"([
      {"kind": "mark", "at": [0, 0]},
      {"kind": "mark", "at": [0, 0], "handle": 2147483647},
      {"kind": "mark", "at": [0, 0]},
      {"kind": "mark", "at": [0, 0], "handle": 1}])"));
  EXPECT_EQ((std::vector<Handle>{2, 2147483647, 3, 1}), d.topLevel());
}

// A pen in the form the writer writes is read at once; any other form, or a value that
// does not fit, is read or refused as by the general path, with the same message.
TEST(DrawingReader, APenReadsAlikeInTheWrittenFormAndAnyOther) {
  const auto penOf = [](const std::string& pen) {
    const Drawing d = fromText(withEntities(R"([{"kind": "mark", "at": [0, 0], "pen": )" + pen + "}]"));
    return d.at(1).pen;
  };
  const std::pair<std::string, Pen> read[] = {
      {R"({"color": [0,255,255], "width": 1, "style": 0})", Pen{Color{0, 255, 255}, 1, 0}},
      {R"({"color": [255,0,7], "width": 32767, "style": -32768})", Pen{Color{255, 0, 7}, 32767, -32768}},
      {R"({"color": [1, 2, 3], "width": 4, "style": 5})", Pen{Color{1, 2, 3}, 4, 5}},
      {R"({"width": 4, "style": 5, "color": [1,2,3]})", Pen{Color{1, 2, 3}, 4, 5}},
      {R"({"color": [9,9,9], "width": -0, "style": 0})", Pen{Color{9, 9, 9}, 0, 0}},
      {R"({"color": [9,9,9]})", Pen{Color{9, 9, 9}, 1, 0}},
  };
  for (const auto& [text, pen] : read) EXPECT_EQ(pen, penOf(text)) << text;

  const std::pair<std::string, std::string> refused[] = {
      {R"({"color": [0,256,0], "width": 1, "style": 0})",
       "test.json: entities[0].pen.color[1]: expected an integer from 0 to 255, found 256"},
      {R"({"color": [0,255,0], "width": 40000, "style": 0})",
       "test.json: entities[0].pen.width: expected an integer from -32768 to 32767, found 40000"},
      {R"({"color": [0,255,0], "width": 1, "style": 1.5})",
       "test.json: entities[0].pen.style: expected an integer, found the number 1.5"},
      {R"({"color": [0,255,0], "width": 01, "style": 0})",
       "test.json: line 1, column 125: syntax error: expected ',' or '}' after a field, found \"1, \"style\": 0}}]}\""},
      {R"({"color": [0,255,0], "width": 1, "style": 0}, "pen": {"color": [0,255,0], "width": 1, "style": 0})",
       "test.json: line 1, column 141: the field \"pen\" is given twice in one object"},
  };
  for (const auto& [text, message] : refused) {
    EXPECT_EQ(message, errorOf(withEntities(R"([{"kind": "mark", "at": [0, 0], "pen": )" + text + "}]")))
        << text;
  }
}

}  // namespace
}  // namespace cad
