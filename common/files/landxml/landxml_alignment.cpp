/*
 * Converts road alignments to and from LandXML 1.2 text. writeLandXml builds a document in metre
 * units and, for each alignment, a CoordGeom of Line, Curve and Spiral elements, with points
 * written northing first to six decimals. readLandXml refuses the whole text if it is not XML, has
 * a root other than LandXML, or uses units that are not metric. Otherwise it gathers the named
 * CgPoints and hands them, with the unit scale, to AlignmentReader. The reader records one message
 * per faulty element and skips that element rather than stopping, so the result carries both the
 * alignments and the problems.
 */
#include "common/files/landxml/landxml_alignment.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>

#include "common/geometry/clothoid_series.h"
#include "common/numbers/number_format.h"

namespace cad {

namespace {

// Written as the root's default namespace; reading ignores namespaces and compares local names
// only.
constexpr const char* kNamespace = "http://www.landxml.org/schema/LandXML-1.2";
// Used both to check a curve's radius against its centre distances and to check a spiral's chord
// against its end points.
constexpr double kPointTolerance = 0.001;  // metres: what the file's numbers must agree to

// Infinity is written as INF or -INF, the xs:double spellings that ParseDouble accepts, so an
// infinite spiral radius can be read back; every other value gets six decimals.
std::string Number(double v) {
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  return formatFixed(v, 6);
}

// LandXML points are "northing easting", so y comes first; point() swaps them back when reading.
std::string PointText(Point p) { return Number(p.y) + " " + Number(p.x); }

void AddPoint(pugi::xml_node parent, const char* name, Point p) {
  parent.append_child(name).text().set(PointText(p).c_str());
}

// Any rotation other than Clockwise is written as ccw.
const char* RotationText(Rotation rot) { return rot == Rotation::Clockwise ? "cw" : "ccw"; }

void AddElement(pugi::xml_node geometry, const AlignmentElement& element) {
  // The length attribute is computed by ElementLength for every element kind, rather than taken
  // from a stored field.
  const std::string length = Number(ElementLength(element));
  if (const auto* line = std::get_if<AlignmentLine>(&element)) {
    pugi::xml_node node = geometry.append_child("Line");
    node.append_attribute("staStart") = Number(line->staStart).c_str();
    node.append_attribute("length") = length.c_str();
    AddPoint(node, "Start", line->start);
    AddPoint(node, "End", line->end);
  } else if (const auto* curve = std::get_if<AlignmentCurve>(&element)) {
    pugi::xml_node node = geometry.append_child("Curve");
    node.append_attribute("rot") = RotationText(curve->rot);
    node.append_attribute("radius") = Number(curve->radius).c_str();
    node.append_attribute("staStart") = Number(curve->staStart).c_str();
    node.append_attribute("length") = length.c_str();
    AddPoint(node, "Start", curve->start);
    AddPoint(node, "Center", curve->centre);
    AddPoint(node, "End", curve->end);
  } else {
    // Anything that is neither a line nor a curve is treated as a spiral; std::get throws if the
    // variant holds some other type.
    const auto& spiral = std::get<AlignmentSpiral>(element);
    pugi::xml_node node = geometry.append_child("Spiral");
    // Always clothoid, the only spiral type that readSpiral accepts.
    node.append_attribute("spiType") = "clothoid";
    node.append_attribute("rot") = RotationText(spiral.rot);
    node.append_attribute("radiusStart") = Number(spiral.radiusStart).c_str();
    node.append_attribute("radiusEnd") = Number(spiral.radiusEnd).c_str();
    node.append_attribute("length") = length.c_str();
    node.append_attribute("staStart") = Number(spiral.staStart).c_str();
    AddPoint(node, "Start", spiral.start);
    AddPoint(node, "PI", spiral.pi);
    AddPoint(node, "End", spiral.end);
  }
}

// ---- Reading

// The element's name without a namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
  // Keeps the part after the first colon, so "lx:Line" and "Line" both match "Line" whatever
  // prefix the file binds.
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Text and comment children are skipped. When no element child has the name, the result is an
// empty node, which tests false.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && LocalName(child) == name) return child;
  }
  return {};
}

std::string_view Trimmed(std::string_view text) {
  // Returns an empty view for text that is all whitespace; otherwise cuts from the first to the
  // last non-whitespace character.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An xs:double: decimal or exponent form, or INF, -INF.
std::optional<double> ParseDouble(std::string_view text) {
  text = Trimmed(text);
  // INF and +INF map to kInfiniteRadius, and -INF to its negation. These tests come before the
  // plus sign is stripped.
  if (text == "INF" || text == "+INF") return kInfiniteRadius;
  if (text == "-INF") return -kInfiniteRadius;
  // std::from_chars does not accept a leading plus, so one is removed first; "+1.5" reads as 1.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Fails on empty text, on trailing characters such as "1.5m", and on NaN, so no NaN reaches the
  // geometry.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || std::isnan(value)) {
    return std::nullopt;
  }
  return value;
}

// A fault in one element; the message names where it is.
struct Fault {
  // Thrown by AlignmentReader's helpers and caught in read, which prefixes the alignment name and
  // the element's position.
  std::string text;
};

// Holds the CgPoint texts by name and the unit scale for one file, and read is called once per
// Alignment. points_ is a reference, so the map must outlive the reader.
class AlignmentReader {
 public:
  AlignmentReader(const std::map<std::string, std::string>& points, double metresPerUnit)
      : points_(points), metresPerUnit_(metresPerUnit) {}

  Alignment read(const pugi::xml_node& node, std::vector<std::string>& problems) {
    Alignment alignment;
    alignment.name = node.attribute("name").value();
    alignment.description = node.attribute("desc").value();
    alignment.state = node.attribute("state").value();
    const std::string where = "Alignment「" + alignment.name + "」";
    // A bad staStart is reported but does not stop the read: staStart keeps the value Alignment
    // starts with, and reading continues.
    try {
      alignment.staStart = length(node, "staStart", 0);
    } catch (const Fault& fault) {
      problems.push_back(where + "：" + fault.text);
    }
    const pugi::xml_node geometry = Child(node, "CoordGeom");
    // Without CoordGeom the alignment is still returned, with its name and attributes but no
    // elements.
    if (!geometry) {
      problems.push_back(where + "：<CoordGeom> がありません");
      return alignment;
    }
    // The running station. Each element read without a fault adds its length, and an element with
    // no staStart starts here. For example, staStart 100 followed by a 50 m line gives the next
    // element a default of 150. A skipped element adds nothing.
    double station = alignment.staStart;
    int index = 0;
    for (pugi::xml_node child : geometry.children()) {
      if (child.type() != pugi::node_element) continue;
      // Counts every element child, whether it fails or not, so messages give the element's
      // position in CoordGeom, starting at 1.
      ++index;
      const std::string name(LocalName(child));
      try {
        AlignmentElement element = readElement(child, name, station);
        station += ElementLength(element);
        alignment.elements.push_back(std::move(element));
      } catch (const Fault& fault) {
        problems.push_back(where + "の " + std::to_string(index) + " 番目の要素 <" + name +
                           ">：" + fault.text);
      }
    }
    // Raised only when CoordGeom has no element children; if all of them failed, each has already
    // been reported.
    if (index == 0) problems.push_back(where + "：要素がありません");
    return alignment;
  }

 private:
  AlignmentElement readElement(const pugi::xml_node& node, const std::string& name,
                               double station) {
    // A Line's length attribute is not read; only its two points and staStart are.
    if (name == "Line") {
      return AlignmentLine{point(node, "Start"), point(node, "End"),
                           length(node, "staStart", station)};
    }
    if (name == "Curve") return readCurve(node, station);
    if (name == "Spiral") return readSpiral(node, station);
    throw Fault{"この種類の要素は作図できません（作図できるのは Line、Curve、Spiral です）"};
  }

  AlignmentCurve readCurve(const pugi::xml_node& node, double station) {
    // The radius starts at 0 and is set below, because its fallback when the attribute is absent
    // is the start-to-centre distance.
    AlignmentCurve curve{point(node, "Start"), point(node, "Center"), point(node, "End"), 0,
                         rotation(node), length(node, "staStart", station)};
    const double toStart = distance(curve.centre, curve.start);
    curve.radius = length(node, "radius", toStart);
    // The negated comparison also catches NaN; INF is refused because a curve needs a finite
    // radius.
    if (!(curve.radius > 0) || std::isinf(curve.radius)) throw Fault{"半径が正の数ではありません"};
    // Both end points must lie within kPointTolerance of the radius from the centre. With radius
    // 100, a start 100.0005 m from the centre passes, while one at 100.002 m fails.
    if (std::fabs(toStart - curve.radius) > kPointTolerance ||
        std::fabs(distance(curve.centre, curve.end) - curve.radius) > kPointTolerance) {
      throw Fault{"半径と <Start>・<Center>・<End> の位置が合いません"};
    }
    return curve;
  }

  AlignmentSpiral readSpiral(const pugi::xml_node& node, double station) {
    // A missing spiType is taken as clothoid.
    const std::string type = node.attribute("spiType").as_string("clothoid");
    if (type != "clothoid") {
      throw Fault{"spiType「" + type + "」の緩和曲線は作図できません（クロソイドのみ）"};
    }
    AlignmentSpiral spiral;
    spiral.start = point(node, "Start");
    spiral.end = point(node, "End");
    // PI is optional; without it the point stays default-constructed.
    spiral.pi = Child(node, "PI") ? point(node, "PI") : Point{};
    spiral.rot = rotation(node);
    // The length and both radii are required; only staStart falls back, to the running station.
    spiral.length = length(node, "length", std::nullopt);
    spiral.radiusStart = length(node, "radiusStart", std::nullopt);
    spiral.radiusEnd = length(node, "radiusEnd", std::nullopt);
    spiral.staStart = length(node, "staStart", station);
    // Exactly one radius must be infinite, which is a spiral between a straight and a curve. Two
    // finite radii are refused, and so are two infinite ones.
    if (!std::isinf(spiral.radiusStart) && !std::isinf(spiral.radiusEnd)) {
      throw Fault{"2つの半径の間の緩和曲線（卵形）は作図できません"};
    }
    if (std::isinf(spiral.radiusStart) && std::isinf(spiral.radiusEnd)) {
      throw Fault{"両端の半径が無限大で、緩和曲線になりません"};
    }
    // An empty result from placeClothoid is reported as a length or radius that is not positive.
    const auto placement = placeClothoid(spiral);
    if (!placement) throw Fault{"長さまたは半径が正の数ではありません"};
    // The chord the length and radius give must be the one between the two points.
    const double a = placement->parameterA;
    // ClothoidX and ClothoidY at spiral.length with parameter a give the end's offset from the
    // start; only the chord length is compared, not its direction.
    const double chord = std::hypot(ClothoidX(a, spiral.length), ClothoidY(a, spiral.length));
    if (std::fabs(chord - distance(spiral.start, spiral.end)) > kPointTolerance) {
      throw Fault{"長さ・半径と <Start>・<End> の位置が合いません"};
    }
    return spiral;
  }

  Rotation rotation(const pugi::xml_node& node) const {
    // Only lowercase cw and ccw are accepted; a missing rot gets a different message from a wrong
    // one.
    const std::string rot = node.attribute("rot").value();
    if (rot == "cw") return Rotation::Clockwise;
    if (rot == "ccw") return Rotation::Counterclockwise;
    throw Fault{rot.empty() ? "rot がありません" : "rot「" + rot + "」は cw でも ccw でもありません"};
  }

  // A length attribute in metres; `fallback` when it is absent (nullopt: required).
  double length(const pugi::xml_node& node, const char* name, std::optional<double> fallback) const {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
      if (fallback) return *fallback;
      throw Fault{std::string(name) + " がありません"};
    }
    const auto value = ParseDouble(attribute.value());
    if (!value) throw Fault{std::string(name) + "「" + attribute.value() + "」は数値ではありません"};
    // The parsed value is scaled to metres here. The fallback is returned unscaled, because both
    // of its sources, the running station and a computed distance, are already in metres.
    return *value * metresPerUnit_;
  }

  // A point "northing easting [elevation]", inline or through pntRef.
  Point point(const pugi::xml_node& node, const char* name) const {
    const pugi::xml_node child = Child(node, name);
    if (!child) throw Fault{std::string("<") + name + "> がありません"};
    std::string text = child.text().as_string();
    // Coordinates written inside the element take priority; only an empty or whitespace-only text
    // falls back to the pntRef lookup.
    if (Trimmed(text).empty()) {
      const std::string reference = child.attribute("pntRef").value();
      const auto found = points_.find(reference);
      if (reference.empty() || found == points_.end()) {
        throw Fault{std::string("<") + name + "> に座標がありません" +
                    (reference.empty() ? "" : "（pntRef「" + reference + "」の点がありません）")};
      }
      text = found->second;
    }
    std::istringstream words(text);
    std::string northing;
    std::string easting;
    std::string elevation;
    std::string extra;
    // The third word, the elevation, is read but never parsed or used; a fourth word makes the
    // point invalid.
    words >> northing >> easting >> elevation >> extra;
    const auto n = ParseDouble(northing);
    const auto e = ParseDouble(easting);
    // INF is a valid xs:double but is refused as a coordinate.
    if (!n || !e || std::isinf(*n) || std::isinf(*e) || !extra.empty()) {
      throw Fault{std::string("<") + name + ">「" + std::string(Trimmed(text)) +
                  "」は「北距 東距」の座標ではありません"};
    }
    // Easting becomes x and northing becomes y, each scaled to metres; "200 100" in millimetres
    // gives x 0.1 and y 0.2.
    return {*e * metresPerUnit_, *n * metresPerUnit_};
  }

  static double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

  const std::map<std::string, std::string>& points_;
  double metresPerUnit_;
};

// Metres in one unit of the file's <Units>; nullopt for units that are not metric.
std::optional<double> MetresPerUnit(const pugi::xml_node& root, std::string& unit) {
  // A file with no Units element is read as metres.
  const pugi::xml_node units = Child(root, "Units");
  if (!units) return 1.0;
  const pugi::xml_node metric = Child(units, "Metric");
  if (!metric) {
    // Without Metric, the first child's name is kept for the error message.
    unit = pugi::xml_node(units.first_child()).name();
    return std::nullopt;
  }
  // linearUnit defaults to meter when absent.
  unit = metric.attribute("linearUnit").as_string("meter");
  static const std::map<std::string, double> kMetric = {
      {"meter", 1.0}, {"millimeter", 0.001}, {"centimeter", 0.01}, {"kilometer", 1000.0}};
  const auto found = kMetric.find(unit);
  // Only the four listed units are known; any other name fails the whole file.
  if (found == kMetric.end()) return std::nullopt;
  return found->second;
}

}  // namespace

LandXmlStamp landXmlStampNow() {
  // Local time, formatted as year-month-day and 24-hour time for the root's date and time
  // attributes.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

std::string writeLandXml(const std::vector<Alignment>& alignments, const LandXmlStamp& stamp) {
  pugi::xml_document doc;
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("LandXML");
  root.append_attribute("xmlns") = kNamespace;
  root.append_attribute("version") = "1.2";
  root.append_attribute("date") = stamp.date.c_str();
  root.append_attribute("time") = stamp.time.c_str();
  // Always written in metres, the unit every length is held in after reading, so reading the file
  // back needs no scaling.
  pugi::xml_node metric = root.append_child("Units").append_child("Metric");
  metric.append_attribute("linearUnit") = "meter";
  metric.append_attribute("areaUnit") = "squareMeter";
  metric.append_attribute("volumeUnit") = "cubicMeter";
  metric.append_attribute("temperatureUnit") = "celsius";
  metric.append_attribute("pressureUnit") = "milliBars";
  metric.append_attribute("angularUnit") = "decimal degrees";
  metric.append_attribute("directionUnit") = "decimal degrees";
  pugi::xml_node list = root.append_child("Alignments");
  for (const Alignment& alignment : alignments) {
    pugi::xml_node node = list.append_child("Alignment");
    node.append_attribute("name") = alignment.name.c_str();
    // The whole alignment's computed length; readLandXml does not read this attribute back.
    node.append_attribute("length") = Number(alignmentLength(alignment)).c_str();
    node.append_attribute("staStart") = Number(alignment.staStart).c_str();
    // desc and state are written only when set. Reading a missing attribute yields empty text, so
    // both come back unchanged.
    if (!alignment.description.empty()) node.append_attribute("desc") = alignment.description.c_str();
    if (!alignment.state.empty()) node.append_attribute("state") = alignment.state.c_str();
    pugi::xml_node geometry = node.append_child("CoordGeom");
    for (const AlignmentElement& element : alignment.elements) AddElement(geometry, element);
  }
  std::ostringstream out;
  // Indented with two spaces and encoded as UTF-8.
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

LandXmlReading readLandXml(std::string_view text) {
  LandXmlReading reading;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    reading.problems.push_back("XML として読めません（" + std::to_string(line) + " 行目：" +
                               parsed.description() + "）");
    return reading;
  }
  const pugi::xml_node root = doc.document_element();
  // Only the root's local name is checked, so a prefixed root passes, and the namespace is not
  // compared.
  if (LocalName(root) != "LandXML") {
    reading.problems.push_back("LandXML ファイルではありません（最上位の要素が <" +
                               std::string(root.name()) + "> です）");
    return reading;
  }
  std::string unit;
  const std::optional<double> metresPerUnit = MetresPerUnit(root, unit);
  // Unknown units stop the whole read, since no length could be scaled.
  if (!metresPerUnit) {
    reading.problems.push_back("長さの単位「" + unit + "」は読めません（メートル法の単位のみ）");
    return reading;
  }
  // All CgPoints are gathered before any alignment is read, so an alignment may refer to a point
  // listed after it in the file.
  std::map<std::string, std::string> points;
  for (pugi::xml_node list : root.children()) {
    if (LocalName(list) != "CgPoints") continue;
    for (pugi::xml_node point : list.children()) {
      // Keyed by name, so a later CgPoint with the same name replaces an earlier one. The raw text
      // is kept for point() to parse and scale.
      if (LocalName(point) == "CgPoint") points[point.attribute("name").value()] = point.text().as_string();
    }
  }
  AlignmentReader reader(points, *metresPerUnit);
  for (pugi::xml_node list : root.children()) {
    if (LocalName(list) != "Alignments") continue;
    for (pugi::xml_node node : list.children()) {
      // Every Alignment is kept even when it has problems, so the caller gets whatever could be
      // read.
      if (LocalName(node) == "Alignment") reading.alignments.push_back(reader.read(node, reading.problems));
    }
  }
  // Added only when the file has no Alignment element at all.
  if (reading.alignments.empty()) reading.problems.push_back("<Alignment> がありません");
  return reading;
}

}  // namespace cad
