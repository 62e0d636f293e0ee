// Faulty drawing files: every fault is a DrawingFileError naming the file and the
// place (line and column, or the path of the field); no input crashes the reader.
#include <gtest/gtest.h>

#include <sstream>

#include "common/files/native/drawing_json.h"
#include "tests/support/sample_drawing.h"

namespace cad {
namespace {

// The message of the error reading `text` gives, or "" when it reads.
std::string errorOf(const std::string& text) {
  // Only DrawingFileError is caught. Any other exception leaves errorOf and fails the test, which
  // is how these tests show that nothing else escapes the reader.
  std::istringstream in(text);
  try {
    readDrawing(in, "bad.json");
  } catch (const DrawingFileError& e) {
    return e.what();
  }
  return "";
}

// The entities value is spliced in as raw text, so a case can put any JSON there, well-formed or
// not, behind a valid header.
std::string withEntities(const std::string& entities) {
  return R"({"format": "civil-drawing", "version": 1, "entities": )" + entities + "}";
}

// `what` labels the case in failure output; `message` is the expected prefix of the error text.
struct Case {
  const char* what;
  std::string input;
  std::string message;
};

TEST(DrawingJsonErrors, EachFaultIsNamed) {
  const std::string header = R"("format": "civil-drawing", "version": 1)";
  const Case cases[] = {
      {"syntax", "{\n  \"format\": \"civil-drawing\",\n  x\n}",
       "bad.json: line 3, column 3: syntax error: expected a field name in quotes, found \"x\""},
      {"column in characters", "{\"format\": \"civil-drawing\", \"hostVersion\": \"日本\" x}",
       "bad.json: line 1, column 49: syntax error: expected ',' or '}' after a field, found \"x}\""},
      {"end of input", "{", "bad.json: line 1, column 2: syntax error"},
      {"empty", "", "bad.json: line 1, column 1: syntax error"},
      {"malformed UTF-8", "{\"format\": \"\xff\"}", "bad.json: line 1, column 13: syntax error"},
      {"number overflow", "{\n \"modal\": {\"dimensionText\": {\"height\": 1e400}}}",
       "bad.json: line 2, column 40: the number 1e400 is too large for this program"},
      {"integer overflow", "{\"scale\": [1e400, 1]}",
       "bad.json: scale[0]: expected an integer, found the number 1e400"},
      {"top level", "[1]",
       "bad.json: line 1, column 1: expected an object at the top level, found a list"},
      {"format missing", R"({"version": 1})", "bad.json: format: missing"},
      {"other format", R"({"format": "other", "version": 1})",
       "bad.json: format: not a drawing file: expected \"civil-drawing\", found \"other\""},
      {"version", R"({"format": "civil-drawing", "version": 2})",
       "bad.json: version: unsupported version 2"},
      {"a field twice", "{\"format\": \"civil-drawing\", \"version\": 7,\n \"version\": 1}",
       "bad.json: line 2, column 3: the field \"version\" is given twice in one object"},
      {"a field twice deep down",
       withEntities(R"([{"handle": 1, "kind": "line", "p1": [0, 0], "p2": [1, 1], "p1": [2, 2]}])"),
       "bad.json: line 1, column 115: the field \"p1\" is given twice in one object"},
      {"unknown top field", "{" + header + R"(, "colour": 1})", "bad.json: colour: unknown field"},
      {"scale divisor", "{" + header + R"(, "scale": [1, 0]})",
       "bad.json: scale[1]: the scale's divisor must not be 0"},
      {"layer twice", "{" + header + R"(, "layers": [{"number": 4500}, {"number": 4500}]})",
       "bad.json: layers[1].number: layer 4500 is listed twice"},
      {"modal colour", "{" + header + R"(, "modal": {"pen": {"color": [0, 0, -1]}}})",
       "bad.json: modal.pen.color[2]: expected an integer from 0 to 255, found -1"},
      {"dimension parameters", "{" + header + R"(, "modal": {"dimensionParameters": [1, 2]}})",
       "bad.json: modal.dimensionParameters: expected five numbers"},
      {"entities not a list", withEntities("{}"),
       "bad.json: entities: expected a list, found an object"},
      {"entity not an object", withEntities("[3]"),
       "bad.json: entities[0]: expected an object, found the number 3"},
      {"radius not a number",
       withEntities(
           R"([{"kind": "line", "p1": [0, 0], "p2": [1, 1]}, {"kind": "mark", "at": [0, 0]},
                        {"kind": "arrow", "from": [0, 0], "to": [1, 1]},
                        {"kind": "circle", "centre": [0, 0], "radius": "big"}])"),
       "bad.json: entities[3].radius: expected a number, found the text \"big\""},
      {"missing field", withEntities(R"([{"kind": "line", "p1": [0, 0]}])"),
       "bad.json: entities[0].p2: missing"},
      {"short point", withEntities(R"([{"kind": "line", "p1": [1], "p2": [0, 0]}])"),
       "bad.json: entities[0].p1: expected a point [x, y], found a list"},
      {"coordinate", withEntities(R"([{"kind": "line", "p1": [1, true], "p2": [0, 0]}])"),
       "bad.json: entities[0].p1[1]: expected a number, found true"},
      {"kind missing", withEntities(R"([{"p1": [0, 0]}])"), "bad.json: entities[0].kind: missing"},
      {"unknown kind", withEntities(R"([{"kind": "spline"}])"),
       "bad.json: entities[0].kind: unknown kind \"spline\""},
      {"misspelt field",
       withEntities(R"([{"kind": "circle", "centre": [0, 0], "radius": 1, "raduis": 2}])"),
       "bad.json: entities[0].raduis: unknown field"},
      {"field of another kind",
       withEntities(R"([{"kind": "line", "p1": [0, 0], "p2": [1, 1], "radius": 2}])"),
       "bad.json: entities[0].radius: unknown field"},
      {"duplicate handle", withEntities(R"([{"kind": "mark", "handle": 5, "at": [0, 0]},
                        {"kind": "group", "members": [{"kind": "mark", "handle": 5, "at": [1, 1]}]}])"),
       "bad.json: entities[1].members[0].handle: duplicate handle 5 (also at entities[0].handle)"},
      {"handle zero", withEntities(R"([{"kind": "mark", "handle": 0, "at": [0, 0]}])"),
       "bad.json: entities[0].handle: expected an integer from 1 to 2147483647, found 0"},
      {"origin code",
       withEntities(R"([{"kind": "fixedText", "text": "a", "at": [0, 0], "origin": 9}])"),
       "bad.json: entities[0].origin: expected an integer from 0 to 8, found 9"},
      {"text size",
       withEntities(R"([{"kind": "scalableText", "text": "a", "at": [0, 0], "size": [1, 2, 3]}])"),
       "bad.json: entities[0].size: expected a text size"},
      {"pen colour",
       withEntities(R"([{"kind": "mark", "at": [0, 0], "pen": {"color": [0, 256, 0]}}])"),
       "bad.json: entities[0].pen.color[1]: expected an integer from 0 to 255, found 256"},
      {"integer written as decimal",
       withEntities(R"([{"kind": "arrow", "from": [0, 0], "to": [1, 1], "arrowKind": 3.0}])"),
       "bad.json: entities[0].arrowKind: expected an integer, found the number 3.0"},
      {"int16 attribute",
       withEntities(
           R"([{"kind": "group", "attributes": [{"name": "n", "type": "int16", "value": 40000}]}])"),
       "bad.json: entities[0].attributes[0].value: expected an integer from -32768 to 32767, found "
       "40000"},
      {"attribute type",
       withEntities(
           R"([{"kind": "group", "attributes": [{"name": "n", "type": "float", "value": 1}]}])"),
       "bad.json: entities[0].attributes[0].type: unknown attribute type \"float\""},
      {"attribute value type",
       withEntities(
           R"([{"kind": "group", "attributes": [{"name": "n", "type": "boolean", "value": 1}]}])"),
       "bad.json: entities[0].attributes[0].value: expected true or false, found the number 1"},
      {"members not a list", withEntities(R"([{"kind": "group", "members": 1}])"),
       "bad.json: entities[0].members: expected a list"},
      // Not finite, or beyond the bound of coordinates, sizes and angles.
      {"not a number", withEntities(R"([{"kind": "line", "p1": ["NaN", 0], "p2": [0, 0]}])"),
       "bad.json: entities[0].p1[0]: expected a number, found the text \"NaN\""},
      {"infinite double attribute",
       withEntities(
           R"([{"kind": "group", "attributes": [{"name": "d", "type": "double", "value": "-Infinity"}]}])"),
       "bad.json: entities[0].attributes[0].value: expected a number, found the text \"-Infinity\""},
      {"huge coordinate", withEntities(R"([{"kind": "mark", "at": [0, 1e13]}])"),
       "bad.json: entities[0].at[1]: expected a number from -1e12 to 1e12, found "},
      {"huge arc angle",
       withEntities(R"([{"kind": "arc", "centre": [0, 0], "radius": 1, "startAngle": 0,
                         "endAngle": 1e308}])"),
       "bad.json: entities[0].endAngle: expected a number from -1e12 to 1e12, found "},
      {"huge radius", withEntities(R"([{"kind": "circle", "centre": [0, 0], "radius": -2e12}])"),
       "bad.json: entities[0].radius: expected a number from -1e12 to 1e12, found "},
      {"huge text size",
       withEntities(R"([{"kind": "fixedText", "text": "a", "at": [0, 0], "size": [1, 1e15]}])"),
       "bad.json: entities[0].size[1]: expected a number from -1e12 to 1e12, found "},
      {"huge modal size", "{" + header + R"(, "modal": {"dimensionText": {"height": 5e12}}})",
       "bad.json: modal.dimensionText.height: expected a number from -1e12 to 1e12, found "},
  };
  // A case that wrongly reads gives "", whose substr is "" and fails against the non-empty
  // expected message.
  for (const Case& c : cases) {
    const std::string message = errorOf(c.input);
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what << ": " << message;
  }
}

// Wraps a mark in `depth` groups, one inside the next. Depth 256 gives 256 groups plus the mark,
// 257 entities.
std::string nestedGroups(int depth) {
  std::string text = R"({"kind": "mark", "at": [0, 0]})";
  for (int i = 0; i < depth; ++i) text = R"({"kind": "group", "members": [)" + text + "]}";
  return withEntities("[" + text + "]");
}

// 256 levels of groups read; one more is refused, naming the innermost members path.
TEST(DrawingJsonErrors, GroupNestingIsBounded) {
  std::istringstream deep(nestedGroups(256));
  EXPECT_EQ(readDrawing(deep, "deep.json").size(), 257u);
  const std::string message = errorOf(nestedGroups(257));
  EXPECT_NE(message.find("members: groups are nested deeper than 256 levels"), std::string::npos)
      << message;
}

// The reader follows the format, so a value nested deeper than its field allows is
// refused where it starts, before anything of it is kept.
TEST(DrawingJsonErrors, DeeplyNestedJsonIsRefusedWithoutCrashing) {
  // 200000 brackets deep. In the second and third inputs the brackets are never closed, yet the
  // error names the first bracket of the unwanted list.
  const std::string open(200000, '[');
  EXPECT_EQ(errorOf(open + std::string(200000, ']')),
            "bad.json: line 1, column 1: expected an object at the top level, found a list");
  EXPECT_EQ(errorOf(R"({"format": "civil-drawing", "version": 1, "scale": )" + open),
            "bad.json: scale[0]: expected an integer, found a list");
  EXPECT_EQ(errorOf(withEntities("[{\"kind\": \"mark\", \"at\": [" + open + "]}]")),
            "bad.json: entities[0].at[0]: expected a number, found a list");
}

// Cuts of a good file all fail cleanly, and single-byte damages either read or throw
// DrawingFileError; nothing else escapes. (Cuts every 23 bytes keep the test quick.)
TEST(DrawingJsonErrors, DamagedFilesNeverCrashTheReader) {
  std::ostringstream out;
  writeDrawing(test::sampleDrawing(), out);
  const std::string good = out.str();
  // Every cut below is at most lastBrace bytes long, so it never keeps the closing '}' and must
  // fail. The length 0 cut is the empty input.
  const std::size_t lastBrace = good.rfind('}');
  for (std::size_t length = 0; length <= lastBrace; length += 23) {
    ASSERT_NE(errorOf(good.substr(0, length)), "") << "cut at " << length;
  }
  // Replacements cover JSON punctuation, a digit, a minus sign, a letter, a blank, a byte never
  // valid in UTF-8, and the escape character.
  const char replacements[] = {'"', '{', '}', '[', ']', ',', ':', '0', '-', 'x', ' ', '\xff', '\\'};
  std::uint32_t seed = 12345;
  int refused = 0;
  for (int i = 0; i < 600; ++i) {
    // A linear congruential step with a fixed seed, so the 600 damages are the same on every run.
    // uint32 arithmetic wraps modulo 2^32. Different shifts pick the position and the replacement
    // byte.
    seed = seed * 1664525u + 1013904223u;
    std::string damaged = good;
    damaged[(seed >> 8) % damaged.size()] = replacements[(seed >> 4) % sizeof replacements];
    std::istringstream in(damaged);
    try {
      readDrawing(in, "damaged.json");
    } catch (const DrawingFileError& e) {
      // "damaged.json: " is 14 characters. Every refusal must begin with the file name.
      ASSERT_EQ(std::string(e.what()).substr(0, 14), "damaged.json: ");
      ++refused;
    }
  }
  // Some damages still read, such as a byte changed inside a text or a blank put where a blank
  // was. So only more than half of the 600 are required to be refused.
  EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace cad
