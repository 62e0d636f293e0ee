/*
 * Puts drawing entities into words for terminal questions. whereItLies gives the geometry of each
 * shape kind, and entityLine adds the handle, kind and layer. entitiesNear and entityDetails build
 * the answers to a list at a point and a show of one handle from those lines. listRadius supplies
 * the default search radius from the bounds of the top-level entities. Every coordinate and length
 * passes through number.
 */
#include "common/user/entity_text.h"

#include <algorithm>
#include <cmath>

#include "common/host/entity_geometry.h"
#include "common/numbers/number_format.h"
#include "common/user/session_script.h"

namespace cad {

namespace {

// Rounds to thousandths before formatting: 12.34567 becomes 12.346 and 0.0004 becomes 0, so
// floating-point noise does not reach the terminal.
std::string number(double v) { return formatGeneral(std::round(v * 1000) / 1000); }

std::string point(Point p) { return number(p.x) + "," + number(p.y); }

std::string quotedText(const std::string& text) { return quoteScriptText(text); }

// Groups alone need the drawing and the entity, to measure the box of their members through the
// entity's handle.
std::string whereItLies(const Drawing& drawing, const Entity& e) {
  return std::visit(
      Overloaded{
          [](const Line& s) { return point(s.p1) + " to " + point(s.p2); },
          [](const Circle& s) { return "centre " + point(s.centre) + " radius " + number(s.radius); },
          [](const Arc& s) {
            return "centre " + point(s.centre) + " radius " + number(s.radius) + " from " +
                   number(s.startAngle) + "° to " + number(s.endAngle) + "°";
          },
          [](const Polyline& s) {
            // An empty polyline reads as "0 points from -", since it has no first or last point.
            return std::to_string(s.points.size()) + " points from " +
                   (s.points.empty() ? "-" : point(s.points.front()) + " to " + point(s.points.back()));
          },
          [](const FixedText& s) { return quotedText(s.text) + " at " + point(s.at); },
          [](const ScalableText& s) { return quotedText(s.text) + " at " + point(s.at); },
          [](const LinearDimension& s) {
            return quotedText(s.text) + " from " + point(s.p1) + " to " + point(s.p2);
          },
          [](const ArcDimension& s) {
            return quotedText(s.text) + " centre " + point(s.centre) + " from " + point(s.a) + " to " +
                   point(s.b);
          },
          [](const Arrow& s) { return "head " + point(s.from) + " tail " + point(s.to); },
          [](const MarkSymbol& s) { return "mark " + std::to_string(s.code) + " at " + point(s.at); },
          [&drawing, &e](const Group& s) {
            // A group whose bounds cannot be found is given by its member count alone.
            const std::optional<Bounds> box = boundsOf(drawing, e.handle);
            return std::to_string(s.members.size()) + " members" +
                   (box ? ", within " + point(box->min) + " to " + point(box->max) : "");
          },
      },
      e.shape);
}

// Strings are quoted as script text, both integer widths print in full, and doubles go through
// number, with the same three-decimal rounding as coordinates.
std::string attributeValue(const AttributeValue& value) {
  return std::visit(Overloaded{
                        [](const std::string& v) { return quotedText(v); },
                        [](std::int16_t v) { return std::to_string(v); },
                        [](std::int32_t v) { return std::to_string(v); },
                        [](double v) { return number(v); },
                        [](bool v) { return std::string(v ? "true" : "false"); },
                    },
                    value);
}

}  // namespace

std::string entityLine(const Drawing& drawing, Handle handle) {
  const Entity& e = drawing.at(handle);
  std::string layer = "layer " + std::to_string(e.layer);
  // The name is added only when the drawing has an entry for the layer and that entry's name is
  // non-empty; otherwise the number stands alone.
  if (const auto it = drawing.layers.find(e.layer); it != drawing.layers.end() && !it->second.name.empty()) {
    layer += " " + quotedText(it->second.name);
  }
  return "#" + std::to_string(handle) + " " + kindName(e.shape) + ", " + layer + ": " +
         whereItLies(drawing, e);
}

// Builds the union of the top-level boxes, starting from the first box found and skipping entities
// without bounds. For a drawing spanning 0..2000 in x and 0..800 in y, the larger side is 2000 and
// the radius 40. A drawing with no measurable entity, or whose union has no extent, gives 1.
double listRadius(const HostView& host) {
  const Drawing& drawing = host.drawing();
  double largest = 0;
  bool any = false;
  Bounds all{};
  for (Handle h : drawing.topLevel()) {
    const std::optional<Bounds> box = boundsOf(drawing, h);
    if (!box) continue;
    if (!any) {
      all = *box;
      any = true;
    }
    all.min = {std::min(all.min.x, box->min.x), std::min(all.min.y, box->min.y)};
    all.max = {std::max(all.max.x, box->max.x), std::max(all.max.y, box->max.y)};
  }
  if (any) largest = std::max(all.max.x - all.min.x, all.max.y - all.min.y);
  return largest > 0 ? largest / 50 : 1;
}

std::vector<std::string> entitiesNear(const HostView& host, Point at, double radius, std::size_t most) {
  const Drawing& drawing = host.drawing();
  std::vector<std::pair<double, Handle>> near;
  // The host gives the entities meeting the square around `at`; only those whose exact distance is
  // within the radius, so inside the circle, are kept.
  for (Handle h : host.entitiesMeeting({at.x - radius, at.y - radius}, {at.x + radius, at.y + radius})) {
    const double d = distanceTo(drawing, h, at);
    if (d <= radius) near.emplace_back(d, h);
  }
  // A stable sort, so entities at equal distance keep the order the host returned them in.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < near.size() && i < most; ++i) {
    lines.push_back(entityLine(drawing, near[i].second) + " (distance " + number(near[i].first) + ")");
  }
  // With 25 entities found and the default of 20, twenty lines follow and then one saying 5 more.
  if (near.size() > most) {
    lines.push_back("... and " + std::to_string(near.size() - most) + " more; give a smaller radius");
  }
  // An empty result still gets a line, so the question always has an answer with a hint.
  if (near.empty()) {
    lines.push_back("nothing within " + number(radius) + " of " + point(at) +
                    "; give a radius, as in list X,Y RADIUS");
  }
  return lines;
}

std::vector<std::string> entityDetails(const Drawing& drawing, Handle handle) {
  const Entity& e = drawing.at(handle);
  std::vector<std::string> lines{entityLine(drawing, handle)};
  lines.push_back("  pen: colour " + std::to_string(e.pen.color.red) + "," +
                  std::to_string(e.pen.color.green) + "," + std::to_string(e.pen.color.blue) +
                  ", width " + std::to_string(e.pen.width) + ", style " + std::to_string(e.pen.style));
  // topLevelOf gives the handle itself for a top-level entity, so the member-of line appears only
  // for an entity inside a group.
  const Handle top = drawing.topLevelOf(handle);
  if (top != handle) lines.push_back("  member of #" + std::to_string(top));
  if (const auto* group = std::get_if<Group>(&e.shape)) {
    for (const Attribute& a : group->attributes) {
      lines.push_back("  attribute " + quotedText(a.name) + " = " + attributeValue(a.value));
    }
    // Each member gets its entityLine only, so a nested group is not opened further.
    for (Handle member : group->members) lines.push_back("  member " + entityLine(drawing, member));
  }
  return lines;
}

}  // namespace cad
