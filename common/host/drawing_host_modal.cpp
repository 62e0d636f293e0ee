// Modal state: pen, layer, text sizes and dimension style of entities made from now on.
// Sizes and dimension values out of the drawing's bounds are refused (HostMisuse).
#include "common/host/drawing_host.h"

namespace cad {

void DrawingHost::setmodalpencolor(std::int16_t red, std::int16_t green, std::int16_t blue) {
  // The components pass through checkedColour before the modal pen changes; existing entities keep
  // their colours.
  drawing_.modal.pen.color = checkedColour("setmodalpencolor", red, green, blue);
}

// Width and style are stored as given, with no range check.
void DrawingHost::setmodalpenwidth(std::int16_t width) { drawing_.modal.pen.width = width; }

void DrawingHost::setmodalpenstyle(std::int16_t style) { drawing_.modal.pen.style = style; }

// Reads the modal layer, which setmodallayer sets without any check.
void DrawingHost::getsysmodallayer(std::int32_t& layer) { layer = drawing_.modal.layer; }

bool DrawingHost::getlayerdata(std::int32_t layer, std::string& name, std::int16_t& v1,
                               std::int16_t& v2, std::int16_t& v3, std::int16_t& v4,
                               std::int32_t& a, std::int32_t& b) {
  const auto it = drawing_.layers.find(layer);
  // An unknown layer answers false and leaves every output unchanged.
  if (it == drawing_.layers.end()) return false;
  const Layer& data = it->second;
  name = data.name;
  // The four layer values are copied in order, followed by the layer's own two scale numbers.
  v1 = data.values[0];
  v2 = data.values[1];
  v3 = data.values[2];
  v4 = data.values[3];
  a = data.scaleA;
  b = data.scaleB;
  return true;
}

// A layer number with no layer data is allowed: entities simply go on that number.
void DrawingHost::setmodallayer(std::int32_t layer) { drawing_.modal.layer = layer; }

void DrawingHost::setmodalfixedtextsize(double width, double height, double extra1, double extra2) {
  // All four sizes are checked before any is stored, so a refused call keeps the old size whole.
  // Only texts made afterwards take the new size.
  requireWithinBounds(
      {{"width", width}, {"height", height}, {"extra1", extra1}, {"extra2", extra2}},
      "setmodalfixedtextsize");
  drawing_.modal.fixedText = TextSize{width, height, extra1, extra2};
}

void DrawingHost::setmodalscalabletextsize(double width, double height, std::int16_t extra1,
                                           std::int16_t extra2) {
  // Only width and height are checked; the two short extras are widened to double without a check.
  requireWithinBounds({{"width", width}, {"height", height}}, "setmodalscalabletextsize");
  drawing_.modal.scalableText =
      TextSize{width, height, static_cast<double>(extra1), static_cast<double>(extra2)};
}

void DrawingHost::GetScale(std::int32_t& a, std::int32_t& b) {
  // This is the drawing's scale, not a layer's.
  a = drawing_.scaleA;
  b = drawing_.scaleB;
}

void DrawingHost::getmodaldimparameter(double& p1, double& p2, double& p3, double& p4, double& p5) {
  const auto& p = drawing_.modal.dimensionParameters;
  p1 = p[0];
  p2 = p[1];
  p3 = p[2];
  p4 = p[3];
  p5 = p[4];
}

void DrawingHost::setmodaldimparameter(double p1, double p2, double p3, double p4, double p5) {
  // All five values are checked, under the names p1 to p5, before any of them changes.
  requireWithinBounds({{"p1", p1}, {"p2", p2}, {"p3", p3}, {"p4", p4}, {"p5", p5}},
                      "setmodaldimparameter");
  drawing_.modal.dimensionParameters = {p1, p2, p3, p4, p5};
}

void DrawingHost::getmodaldimtextattributeex(bool& flag1, bool& flag2, std::int16_t& code,
                                             double& height) {
  const DimensionTextAttribute& attribute = drawing_.modal.dimensionText;
  flag1 = attribute.flag1;
  flag2 = attribute.flag2;
  code = attribute.code;
  height = attribute.height;
}

void DrawingHost::setmodaldimtextattributeex(bool flag1, bool flag2, std::int16_t code,
                                             double height) {
  // Only height is checked; the flags and code are stored as given.
  requireWithinBounds({{"height", height}}, "setmodaldimtextattributeex");
  drawing_.modal.dimensionText = DimensionTextAttribute{flag1, flag2, code, height};
}

// Closes a host-side loop of the original host; here there is nothing to close.
void DrawingHost::loopend() { user_.note("loopend"); }

}  // namespace cad
