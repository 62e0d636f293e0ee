// Small SFC files for the SFC tests, written feature by feature (in UTF-8, turned into
// CP932 as files have them), and an independent look at what a file holds.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/files/sfc/sfc_reader.h"
#include "common/files/sfc/sfc_writer.h"
#include "common/text/text_encoding.h"

namespace cad::test {

inline std::string cp932(const std::string& utf8) { return fromUtf8(utf8, kCp932); }

// An SFC file of the features given (each "name(parameters)"), numbered 10, 20, ... in
// the frame the reference library writes, with LF line ends.
inline std::string sfcFile(const std::vector<std::string>& features) {
  std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\n        '2;1');\n"
      "FILE_NAME('test.sfc',\n        '2024-3-7T9:5:0',\n        ('author'),\n        ('organization'),\n"
      "        'test$$3.1',\n        'test',\n        '');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\n"
      "ENDSEC;\nDATA;\n";
  int id = 0;
  for (const std::string& feature : features) {
    const bool newer = feature.rfind("clothoid_feature", 0) == 0 || feature.rfind("curve_dim_feature", 0) == 0;
    const bool attribute = feature.rfind("drawing_attribute_feature", 0) == 0;
    const std::string marker = newer ? "SXF3.1" : attribute ? "SXF3" : "SXF";
    text += "\n/*" + marker + "\n#" + std::to_string(id += 10) + " = " + cp932(feature) + "\n" + marker + "*/\n";
  }
  return text + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Tables the hand-made features refer to: colours black 1, red 2 and the user colour
// (10,20,30) 17; line types continuous 1 and dashed 2; widths 0.25 (code 3) and 0.35 (4);
// the text font 1; layers 基本レイヤ 1 and D-STR-DIM 2.
inline std::vector<std::string> sfcTables() {
  return {R"(pre_defined_colour_feature(\'black\'))",  R"(pre_defined_colour_feature(\'red\'))",
          R"(user_defined_colour_feature('10','20','30'))", R"(pre_defined_font_feature(\'continuous\'))",
          R"(pre_defined_font_feature(\'dashed\'))",   R"(width_feature('0.250000'))",
          R"(width_feature('0.350000'))",              R"(text_font_feature(\'ＭＳ ゴシック\'))",
          R"(layer_feature(\'基本レイヤ\','1'))",       R"(layer_feature(\'D-STR-DIM\','1'))"};
}

// The tables, the entity features in a sub-drawing "平面図" of 1:100 placed on an A1 sheet.
inline std::string sfcDrawingFile(const std::vector<std::string>& entities,
                                  const std::vector<std::string>& before = {}) {
  std::vector<std::string> features = sfcTables();
  features.insert(features.end(), before.begin(), before.end());
  features.insert(features.end(), entities.begin(), entities.end());
  features.push_back(R"(sfig_org_feature(\'平面図\','1'))");
  features.push_back(
      R"(sfig_locate_feature('1',\'平面図\','100.000000','50.000000','0.00000000000000','0.01000000000000','0.01000000000000'))");
  features.push_back(R"(drawing_sheet_feature(\'一般図\','1','1','841','594'))");
  return sfcFile(features);
}

inline Drawing readSfcText(const std::string& text, std::vector<std::string>* warnings = nullptr) {
  return readSfc(text, "test.sfc", [warnings](const std::string& w) {
    if (warnings != nullptr) warnings->push_back(w);
  });
}

inline std::string sfcTextOf(const Drawing& drawing, SfcWriteOptions options = {}) {
  if (options.fileName.empty()) options.fileName = "out.sfc";
  if (options.timeStamp.empty()) options.timeStamp = "2024-3-7T9:5:0";
  std::ostringstream out;
  writeSfc(drawing, out, options);
  return out.str();
}

// The message of the error reading or writing throws, or "" when none.
template <class F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// One feature of a file as an independent reader sees it: its comment markers, its
// number, name and parameters (each as written, strings decoded from CP932 and marked
// by `strings`), and the line of its instance.
struct WrittenFeature {
  std::string start, end;
  long id = 0;
  std::string name;
  std::vector<std::string> params;
  std::vector<bool> strings;
  std::size_t line = 0;
  std::string instance;  // the whole line, as bytes
};

// The features of a file, by a regular-expression reading of the frame (not the
// suite's reader), in order.
inline std::vector<WrittenFeature> writtenFeatures(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  std::vector<WrittenFeature> out;
  static const std::regex instance(R"(#(\d+) = ([a-z_]+)\((.*)\))");
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (lines[i].rfind("/*SXF", 0) != 0) continue;
    WrittenFeature f;
    f.start = lines[i];
    f.end = lines[i + 2];
    f.line = i + 2;
    f.instance = lines[i + 1];
    std::smatch m;
    if (!std::regex_match(lines[i + 1], m, instance)) {
      f.name = "?";
      out.push_back(f);
      continue;
    }
    f.id = std::stol(m[1]);
    f.name = m[2];
    const std::string params = m[3];
    // \'...\' strings, '...' the rest; CP932 trail bytes are passed over pairwise.
    for (std::size_t k = 0; k < params.size();) {
      const auto c = static_cast<unsigned char>(params[k]);
      if (c == '\\' && k + 1 < params.size() && params[k + 1] == '\'') {
        std::size_t j = k + 2;
        while (j < params.size() && !(params[j] == '\\' && j + 1 < params.size() && params[j + 1] == '\'')) {
          const auto b = static_cast<unsigned char>(params[j]);
          j += ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        }
        f.params.push_back(toUtf8(params.substr(k + 2, j - k - 2), kCp932));
        f.strings.push_back(true);
        k = j + 2;
      } else if (c == '\'') {
        const std::size_t j = params.find('\'', k + 1);
        f.params.push_back(params.substr(k + 1, j - k - 1));
        f.strings.push_back(false);
        k = j + 1;
      } else {
        ++k;
      }
    }
    out.push_back(f);
  }
  return out;
}

}  // namespace cad::test
