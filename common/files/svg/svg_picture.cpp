#include "common/files/svg/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "common/picture/picture_shapes.h"
#include "common/files/svg/svg_markup.h"
#include "common/geometry/rotation.h"

namespace cad {

namespace {

using picture::Piece;

// The margin around the drawing's extent, as a part of its longer side.
constexpr double kMarginPart = 0.05;
// The glyphs of a text inside its box: the font's size a part of the box's height, the
// baseline raised by another part, so that descenders ("g") stay within the box and
// off the lines of a table cell.
constexpr double kGlyphHeightPart = 0.85;
constexpr double kBaselineRaisePart = 0.13;

struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool empty() const { return minX > maxX; }
  void add(Point p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

class SvgWriter {
 public:
  SvgWriter(const Drawing& drawing, std::ostream& out) : drawing_(drawing), out_(out) {}

  void write() {
    const double scale = picture::scaleFactor(drawing_);
    Extent extent;
    for (Handle h : drawing_.allInOrder()) {
      auto& pieces = pieces_[h];
      for (Piece& piece : picture::piecesOf(drawing_.at(h).shape, drawing_, scale)) {
        if (!picture::drawable(piece)) continue;
        for (Point p : picture::boundsOf(piece)) extent.add(p);
        pieces.push_back(std::move(piece));
      }
    }
    if (extent.empty()) extent = Extent{0, 0, 100, 100};
    double side = std::max(extent.maxX - extent.minX, extent.maxY - extent.minY);
    if (!(side > 0)) side = 1;
    const double margin = side * kMarginPart;
    const double x = extent.minX - margin;
    const double y = -extent.maxY - margin;
    const double width = extent.maxX - extent.minX + 2 * margin;
    const double height = extent.maxY - extent.minY + 2 * margin;
    // On paper: one paper millimetre is s drawing units, so the picture is as large as
    // the drawing printed at its scale, and pens are as wide as on that paper.
    scale_ = scale;

    const std::string box = svg::number(x) + " " + svg::number(y) + " " + svg::number(width) + " " +
                            svg::number(height);
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << svg::number(width / scale)
         << "mm\" height=\"" << svg::number(height / scale) << "mm\" viewBox=\"" << box
         << "\" font-family=\"'Noto Sans CJK JP', IPAGothic, sans-serif\" xml:space=\"preserve\">\n"
         << "<rect x=\"" << svg::number(x) << "\" y=\"" << svg::number(y) << "\" width=\""
         << svg::number(width) << "\" height=\"" << svg::number(height) << "\" fill=\"black\"/>\n";
    for (Handle h : drawing_.topLevel()) writeEntity(h);
    out_ << "</svg>\n";
  }

 private:
  // Drawing coordinates have y up, SVG y down.
  static std::string xy(Point p, const char* xName, const char* yName) {
    return std::string(" ") + xName + "=\"" + svg::number(p.x) + "\" " + yName + "=\"" +
           svg::number(-p.y) + "\"";
  }
  static std::string pointList(const std::vector<Point>& points) {
    std::string list;
    for (const Point& p : points) {
      if (!list.empty()) list += ' ';
      list += svg::number(p.x) + "," + svg::number(-p.y);
    }
    return list;
  }

  void writeEntity(Handle handle) {
    const Entity& entity = drawing_.at(handle);
    out_ << "<g class=\"" << kindName(entity.shape) << "\" data-handle=\"" << handle << "\"";
    if (const auto* group = std::get_if<Group>(&entity.shape)) {
      out_ << ">\n";
      for (Handle member : group->members) writeEntity(member);
      out_ << "</g>\n";
      return;
    }
    color_ = svg::color(entity.pen.color);
    const picture::PenLook pen = picture::penLook(entity.pen);
    out_ << " stroke=\"" << color_ << "\" stroke-width=\"" << svg::number(picture::paperPenWidth(entity) * scale_)
         << "\" fill=\"none\"";
    if (!pen.dashes.empty()) {
      out_ << " stroke-dasharray=\"" << svg::number(picture::PaperPens::kDash * scale_) << " "
           << svg::number(picture::PaperPens::kGap * scale_) << "\"";
    }
    out_ << ">";
    for (const Piece& piece : pieces_[handle])
      std::visit([&](const auto& p) { writePiece(p); }, piece);
    out_ << "</g>\n";
  }

  void writePiece(const picture::Stroke& stroke) {
    if (stroke.points.size() == 2) {
      out_ << "<line" << xy(stroke.points[0], "x1", "y1") << xy(stroke.points[1], "x2", "y2")
           << "/>";
    } else if (stroke.points.size() > 2) {
      out_ << "<polyline points=\"" << pointList(stroke.points) << "\"/>";
    }
  }

  void writePiece(const picture::Ring& ring) {
    out_ << "<circle" << xy(ring.centre, "cx", "cy") << " r=\"" << svg::number(ring.radius) << "\"";
    if (ring.filled) out_ << " fill=\"" << color_ << "\"";
    out_ << "/>";
  }

  // Counterclockwise in drawing coordinates stays counterclockwise on the flipped
  // picture, which is SVG's sweep flag 0.
  void writePiece(const picture::ArcStroke& arc) {
    if (arc.sweep >= 360) {
      writePiece(picture::Ring{arc.centre, arc.radius, false});
      return;
    }
    const Point from = pointOnCircle(arc.centre, arc.radius, arc.start);
    const Point to = pointOnCircle(arc.centre, arc.radius, arc.start + arc.sweep);
    const std::string r = svg::number(arc.radius);
    out_ << "<path d=\"M " << svg::number(from.x) << " " << svg::number(-from.y) << " A " << r
         << " " << r << " 0 " << (arc.sweep > 180 ? 1 : 0) << " 0 " << svg::number(to.x) << " "
         << svg::number(-to.y) << "\"/>";
  }

  void writePiece(const picture::FilledPolygon& polygon) {
    out_ << "<polygon points=\"" << pointList(polygon.points) << "\" fill=\"" << color_
         << "\" stroke=\"none\"/>";
  }

  // The text sits on the bottom edge of its box, anchored at the edge's start, middle
  // or end as the origin code's column says, and is stretched to the box's width so
  // the picture shows the box the host computes.
  void writePiece(const picture::Label& label) {
    if (label.text.empty() || !(label.height > 0)) return;
    const Point a = label.box[0];
    const Point b = label.box[1];
    // The bottom edge's start, middle or end, raised inside the box along its up side.
    const Point up{label.box[3].x - a.x, label.box[3].y - a.y};
    const double raise = kBaselineRaisePart;
    const Point anchor{a.x + (b.x - a.x) * label.column / 2 + up.x * raise,
                       a.y + (b.y - a.y) * label.column / 2 + up.y * raise};
    static const char* const kAnchors[] = {"start", "middle", "end"};
    out_ << "<text" << xy(anchor, "x", "y") << " font-size=\"" << svg::number(label.height * kGlyphHeightPart)
         << "\" text-anchor=\"" << kAnchors[label.column] << "\"";
    const double width = std::hypot(b.x - a.x, b.y - a.y);
    if (width > 0)
      out_ << " textLength=\"" << svg::number(width) << "\" lengthAdjust=\"spacingAndGlyphs\"";
    if (label.angle != 0) {
      out_ << " transform=\"rotate(" << svg::number(-label.angle) << " " << svg::number(anchor.x)
           << " " << svg::number(-anchor.y) << ")\"";
    }
    out_ << " fill=\"" << color_ << "\" stroke=\"none\">" << svg::escaped(label.text) << "</text>";
  }

  const Drawing& drawing_;
  std::ostream& out_;
  std::unordered_map<Handle, std::vector<Piece>> pieces_;
  double scale_ = 1;  // drawing units per paper millimetre
  std::string color_;
};

}  // namespace

void writeSvg(const Drawing& drawing, std::ostream& out) { SvgWriter(drawing, out).write(); }

std::string svgOf(const Drawing& drawing) {
  std::ostringstream out;
  writeSvg(drawing, out);
  return out.str();
}

}  // namespace cad
